#include "apps/lodestone/PlayCommand.h"

#include "apps/lodestone/GameSession.h"
#include "apps/lodestone/Interruption.h"
#include "apps/lodestone/RunInput.h"
#include "apps/lodestone/SafeAreaOption.h"
#include "apps/lodestone/StateHash.h"
#include "apps/lodestone/WindowedPlay.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/AssetError.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SetupError.h"
#include "engine/core/World.h"
#include "engine/platform/GamepadRumble.h"
#include "engine/ui/Screen.h"
#include "game/frame/GameLoader.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace lodestone {
namespace {

engine::LogLevel ParseLevel(const std::string& name) {
    if (name == "warning") {
        return engine::LogLevel::Warning;
    }
    return name == "error" ? engine::LogLevel::Error : engine::LogLevel::Info;
}

std::uint32_t ChooseSeed(const PlayOptions& options) {
    if (options.seed) {
        return *options.seed;
    }
    return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Frames to play: the limit given, else as long as a played-back run lasted, else none (-1) for an
// endless run.
long FrameLimit(const PlayOptions& options, const RunInput& input) {
    if (options.frames) {
        return *options.frames;
    }
    if (options.seconds) {
        return std::max(1L, std::lround(*options.seconds / FrameSeconds));
    }
    return input.ReplayLength().value_or(-1);
}

void Play(engine::World& world, long frameLimit, const WindowedPlay::BeforeStep& beforeStep) {
    // An endless headless run keeps real-time pace rather than spinning a core.
    const bool paced = frameLimit < 0;
    auto next = std::chrono::steady_clock::now();
    for (long frame = 0; (frameLimit < 0 || frame < frameLimit) && !Interruption::Requested(); ++frame) {
        if (beforeStep) {
            beforeStep(world, frame);
        }
        world.Step(FrameSeconds);
        if (paced) {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
}

} // namespace

int RunPlay(const PlayOptions& options) {
    Interruption::Watch();
    engine::Log::SetMinimumLevel(ParseLevel(options.logLevel));
    // A broken script or recording is a usage error, found before anything else starts.
    int usage = ExitOk;
    std::optional<RunInput> input = RunInput::Open(options, usage);
    if (!input) {
        return usage;
    }
    try {
        OpenDataDirectory(options.dataDirectory);
    } catch (const std::exception& error) {
        fmt::print(stderr, "lodestone: {}\n", error.what());
        return ExitFailure;
    }
    std::unique_ptr<WindowedPlay> window = options.headless ? nullptr : WindowedPlay::Open(options.window);
    if (!options.headless) {
        // A gamepad still gives feedback: rumble when one that has it is connected.
        engine::UseConnectedGamepadForHaptics();
    }
    const std::uint32_t seed = input->ReplaySeed().value_or(ChooseSeed(options));
    engine::Random::Seed(seed);
    engine::Log::Info("Random seed {} (pass --seed {} to replay this run)", seed, seed);

    engine::AssetDatabase database(options.assetsDirectory);
    try {
        database.LoadAll();
        engine::World world;
        PrepareWorld(world, database);
        if (options.safeArea) {
            engine::Screen& screen = engine::Screen::Of(world);
            // The window's own size, until its first frame reports the size in pixels.
            if (window) {
                screen.SetSize(options.window.width, options.window.height);
            }
            screen.SetSafeArea(SafeAreaOption::OnScreen(SafeAreaOption::Parse(*options.safeArea),
                                                        screen.Width(), screen.Height()));
        }
        if (!window) {
            input->PrepareScreen(world);
        }
        if (options.scene) {
            world.LoadSceneNow(*options.scene);
        } else {
            GameLoader::Boot(world);
        }
        int code = ExitOk;
        {
            const Interruption::FrameLoop loop;
            if (window) {
                code = window->Play(world, FrameLimit(options, *input), Interruption::Flag(),
                                    input->BeforeStep());
            } else {
                Play(world, FrameLimit(options, *input), input->BeforeStep());
            }
        }
        if (options.stateHash) {
            fmt::print("state hash: {:016x}\n", StateHash(world));
        }
        world.Quit();
        if (!input->Finish(world, seed) && code == ExitOk) {
            code = ExitFailure;
        }
        if (code != ExitOk) {
            return code;
        }
    } catch (const engine::AssetError& error) {
        engine::Log::Error("asset error: {}", error.what());
        return ExitAssets;
    } catch (const engine::SetupError& error) {
        engine::Log::Error("set-up error: {}", error.what());
        return ExitAssets;
    } catch (const nlohmann::json::exception& error) {
        // A reader let the JSON library's own error through; the folder is all that can be named.
        engine::Log::Error("asset error: {} (reading the assets in {})", error.what(),
                           options.assetsDirectory.string());
        return ExitAssets;
    }
    if (Interruption::Requested()) {
        engine::Log::Info("Stopped by {}", ::strsignal(Interruption::Signal()));
        return 128 + Interruption::Signal();
    }
    return ExitOk;
}

} // namespace lodestone
