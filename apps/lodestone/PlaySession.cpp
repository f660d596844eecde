#include "apps/lodestone/PlaySession.h"

#include "apps/lodestone/Product.h"
#include "apps/lodestone/SafeAreaOption.h"
#include "apps/lodestone/StateHash.h"
#include "engine/core/DataDirectory.h"
#include "game/play/GameSession.h"

#include "engine/core/AssetError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/SetupError.h"
#include "engine/core/World.h"
#include "engine/platform/GamepadRumble.h"
#include "game/GameModules.h"
#include "game/frame/GameLoader.h"

#include <chrono>
#include <cmath>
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

// How long to play: the limit given, else as long as a played-back run lasted, else endless.
RunLimit LimitOf(const PlayOptions& options, const RunInput& input) {
    if (options.frames) {
        return RunLimit::Frames(*options.frames);
    }
    if (options.seconds) {
        return RunLimit::Seconds(*options.seconds);
    }
    const std::optional<long> length = input.ReplayLength();
    return length ? RunLimit::Frames(*length) : RunLimit::Endless();
}

// The window's options, opened at a played-back run's screen size unless --window chose one, so the
// game sees the screen the run saw.
WindowOptions WindowFor(const PlayOptions& options, const RunInput& input) {
    WindowOptions window = options.window;
    if (const std::optional<engine::ScreenSize> screen = input.ReplayScreen(); screen && !window.sizeChosen) {
        window.width = std::clamp(screen->width, MinimumWindowSide, MaximumWindowSide);
        window.height = std::clamp(screen->height, MinimumWindowSide, MaximumWindowSide);
    }
    return window;
}

} // namespace

PlaySession::PlaySession(const PlayOptions& options, RunInput input)
    : options(options), input(std::move(input)), database(options.assetsDirectory) {}

PlaySession::~PlaySession() = default;

engine::Result<std::unique_ptr<PlaySession>, EarlyExit> PlaySession::Start(const PlayOptions& options) {
    engine::Log::SetMinimumLevel(ParseLevel(options.logLevel));
    // A broken script or recording is a usage error, found before anything else starts.
    engine::Result<RunInput, EarlyExit> input = RunInput::Open(options);
    if (!input) {
        return input.Error();
    }
    if (const engine::Result<void> opened = OpenDataDirectory(
            options.dataDirectory.value_or(engine::DataDirectory::DefaultPath(DataFolderName)));
        !opened) {
        fmt::print(stderr, "lodestone: {}\n", opened.Error().message);
        return EarlyExit{ExitFailure};
    }
    std::unique_ptr<PlaySession> session(new PlaySession(options, std::move(input).Value()));
    if (engine::Result<void, EarlyExit> booted = session->Boot(); !booted) {
        return booted.Error();
    }
    return session;
}

engine::Result<void, EarlyExit> PlaySession::Boot() {
    const WindowOptions windowOptions = WindowFor(options, input);
    if (!options.headless) {
        engine::Result<std::unique_ptr<WindowedPlay>, EarlyExit> opened = WindowedPlay::Open(windowOptions);
        if (!opened) {
            return opened.Error();
        }
        window = std::move(opened).Value();
    }
    if (!options.headless) {
        // A gamepad still gives feedback: rumble when one that has it is connected.
        engine::UseConnectedGamepadForHaptics();
    }
    audio = std::make_unique<RunAudio>(options, window != nullptr);
    seed = input.ReplaySeed().value_or(ChooseSeed(options));
    engine::Random::Seed(seed);
    engine::Log::Info("Random seed {} (pass --seed {} to replay this run)", seed, seed);
    limit = LimitOf(options, input);
    const int code = Guarded([this, &windowOptions] {
        // Only what the first scene reaches is read now; each level's template when it is placed.
        if (options.level) {
            PlayLevelFile(database, *options.level);
        }
        world = std::make_unique<engine::World>(GameModules());
        PrepareWorld(*world, database);
        if (options.safeArea) {
            engine::Screen& screen = engine::Screen::Of(*world);
            // The window's own size, until its first frame reports the size in pixels.
            if (window) {
                screen.SetSize(windowOptions.width, windowOptions.height);
            }
            screen.SetSafeArea(SafeAreaOption::OnScreen(SafeAreaOption::Parse(*options.safeArea),
                                                        screen.Width(), screen.Height()));
        }
        if (!window) {
            input.PrepareScreen(*world);
        }
        if (options.scene) {
            world->LoadSceneNow(*options.scene);
        } else {
            GameLoader::Boot(*world);
        }
        if (window) {
            window->Begin(*world);
        }
        beforeStep = input.BeforeStep(seed, window == nullptr);
        nextPacedFrame = std::chrono::steady_clock::now();
    });
    if (code != ExitOk) {
        return EarlyExit{code};
    }
    return {};
}

bool PlaySession::Frame() {
    // The game's own QUIT ends the run as the frame limit does.
    if (limit.Reached() || world->QuitRequested()) {
        return false;
    }
    const long frame = framesPlayed++;
    std::optional<int> ended;
    // The step the frame took, for a limit in seconds of play.
    float step = FrameSeconds;
    const WindowedPlay::BeforeStep stepping = [this, &step](engine::World& played, long index,
                                                            float proposed) {
        step = beforeStep ? beforeStep(played, index, proposed) : proposed;
        return step;
    };
    exitCode = Guarded([&] {
        if (window) {
            ended = window->Frame(*world, frame, stepping);
            return;
        }
        world->Step(stepping(*world, frame, FrameSeconds));
        if (limit.IsEndless()) {
            nextPacedFrame += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(nextPacedFrame);
        }
    });
    limit.Played(step);
    if (exitCode != ExitOk) {
        return false;
    }
    if (ended) {
        exitCode = *ended;
        windowEnded = true;
        return false;
    }
    return true;
}

int PlaySession::Finish() {
    if (exitCode == ExitAssets) {
        return exitCode;
    }
    // The frame limit or an interruption ended a windowed run: the window says whether that was too soon.
    if (window && !windowEnded) {
        exitCode = window->End();
    }
    const int finished = Guarded([this] {
        if (options.stateHash) {
            fmt::print("state hash: {:016x}\n", StateHash(*world));
        }
        world->Quit();
        if (!audio->Finish() && exitCode == ExitOk) {
            exitCode = ExitFailure;
        }
        if (!input.Finish(*world, seed) && exitCode == ExitOk) {
            exitCode = ExitFailure;
        }
    });
    return finished != ExitOk ? finished : exitCode;
}

void PlaySession::EndBeforeExit(std::unique_ptr<PlaySession> session) {
    // Held from a static, so a leak check counts the world as still in use, not as lost.
    static engine::World* leftToExit = nullptr;
    leftToExit = session->world.release();
    static_cast<void>(leftToExit);
}

int PlaySession::Guarded(const std::function<void()>& step) {
    try {
        step();
        return ExitOk;
    } catch (const engine::AssetError& error) {
        engine::Log::Error("asset error: {}", error.what());
    } catch (const engine::SetupError& error) {
        engine::Log::Error("set-up error: {}", error.what());
    } catch (const nlohmann::json::exception& error) {
        // A reader let the JSON library's own error through; the folder is all that can be named.
        engine::Log::Error("asset error: {} (reading the assets in {})", error.what(),
                           options.assetsDirectory.string());
    }
    return ExitAssets;
}

} // namespace lodestone
