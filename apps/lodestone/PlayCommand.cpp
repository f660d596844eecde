#include "apps/lodestone/PlayCommand.h"

#include "apps/lodestone/Interruption.h"
#include "apps/lodestone/SafeAreaOption.h"
#include "apps/lodestone/WindowedPlay.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/AssetError.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Input.h"
#include "engine/core/InputScript.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/SetupError.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/GamepadRumble.h"
#include "engine/sdk/Journal.h"
#include "engine/ui/Screen.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace lodestone {
namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr const char* PhysicsSettingsPath = "settings/Physics.json";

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

void OpenDataDirectory(const PlayOptions& options) {
    engine::DataDirectory::Use(options.dataDirectory);
    engine::Log::OpenFile(engine::DataDirectory::File("log.txt"));
    engine::Preferences::Open(engine::DataDirectory::File("prefs.json"));
    engine::sdk::Journal::Open(engine::DataDirectory::Path());
}

// Frames to play: the limit given, or none (-1) for an endless run.
long FrameLimit(const PlayOptions& options) {
    if (options.frames) {
        return *options.frames;
    }
    if (options.seconds) {
        return std::max(1L, std::lround(*options.seconds / FrameSeconds));
    }
    return -1;
}

// Feeds the script's due entries into the queue, as the window feeds its events.
WindowedPlay::BeforeStep ScriptFeeder(std::optional<engine::InputScriptPlayer>& script) {
    if (!script) {
        return {};
    }
    return [&script](engine::World& world, long frame) {
        script->PushDue(engine::Input::Of(world), frame, world.GetTime().Now(),
                        engine::Screen::Of(world).Size());
    };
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
    // A broken script is a usage error, found before anything else starts.
    std::optional<engine::InputScriptPlayer> script;
    if (options.inputScript) {
        engine::InputScript::ParseResult read = engine::InputScript::Load(*options.inputScript);
        if (!read.script) {
            fmt::print(stderr, "lodestone: input script {}\n",
                       read.error->Describe(options.inputScript->string()));
            return ExitUsage;
        }
        script.emplace(std::move(*read.script));
    }
    try {
        OpenDataDirectory(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "lodestone: {}\n", error.what());
        return ExitFailure;
    }
    std::unique_ptr<WindowedPlay> window = options.headless ? nullptr : WindowedPlay::Open(options.window);
    if (!options.headless) {
        // A gamepad still gives feedback: rumble when one that has it is connected.
        engine::UseConnectedGamepadForHaptics();
    }
    const std::uint32_t seed = ChooseSeed(options);
    engine::Random::Seed(seed);
    engine::Log::Info("Random seed {} (pass --seed {} to replay this run)", seed, seed);

    engine::AssetDatabase database(options.assetsDirectory);
    try {
        database.LoadAll();
        engine::World world;
        database.ServeScenes(world);
        if (options.safeArea) {
            engine::Screen& screen = engine::Screen::Of(world);
            // The window's own size, until its first frame reports the size in pixels.
            if (window) {
                screen.SetSize(options.window.width, options.window.height);
            }
            screen.SetSafeArea(SafeAreaOption::OnScreen(SafeAreaOption::Parse(*options.safeArea),
                                                        screen.Width(), screen.Height()));
        }
        // The project's layer matrix and sleep thresholds, where the assets folder has them.
        if (std::filesystem::exists(database.Root() / PhysicsSettingsPath)) {
            engine::PhysicsSystem::Of(world).SetSettings(
                database.Load<engine::PhysicsSettings>(PhysicsSettingsPath));
        }
        world.LoadSceneNow(options.scene.value_or("Boot"));
        int code = ExitOk;
        {
            const Interruption::FrameLoop loop;
            if (window) {
                code = window->Play(world, FrameLimit(options), Interruption::Flag(), ScriptFeeder(script));
            } else {
                Play(world, FrameLimit(options), ScriptFeeder(script));
            }
        }
        world.Quit();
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
