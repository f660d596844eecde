/*
 * Opens the files a run's input is read from or recorded to, then builds the callback that joins
 * them to the world before each frame. Open comes first and leaves unset whatever the options
 * don't name; the other methods test for that. The callback and Finish work on the same recorder,
 * so Finish belongs after the last frame.
 */
#include "apps/lodestone/RunInput.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"

#include <fmt/format.h>

namespace lodestone {
engine::Result<RunInput, EarlyExit> RunInput::Open(const PlayOptions& options) {
    RunInput input;
    if (options.inputScript) {
        engine::InputScript::ParseResult read = engine::InputScript::Load(*options.inputScript);
        if (!read) {
            fmt::print(stderr, "lodestone: input script {}\n",
                       engine::Printable(read.Error().Describe(options.inputScript->string())));
            return EarlyExit{ExitUsage};
        }
        input.script.emplace(std::move(read).Value());
    }
    if (options.replay) {
        engine::Result<engine::InputRecording> read = engine::InputRecording::Load(*options.replay);
        if (!read) {
            fmt::print(stderr, "lodestone: recording {}: {}\n", options.replay->string(),
                       engine::Printable(read.Error().message));
            return EarlyExit{ExitUsage};
        }
        // A recording cut short is still usable: it only earns a warning, and its length then
        // stands at its last entry.
        if (!read->finished) {
            engine::Log::Warning("recording {} ends without its last line (the recorded run did not end); "
                                 "playing it up to its last entry, frame {}",
                                 options.replay->string(), read->length);
        }
        input.replay.emplace(std::move(read).Value());
    }
    if (options.recordInput) {
        // Made before anything plays, so a run that cannot be recorded does not start.
        engine::Result<RunRecorder> created = RunRecorder::Create(*options.recordInput);
        if (!created) {
            fmt::print(stderr, "lodestone: --record-input: {}\n", created.Error().message);
            return EarlyExit{ExitFailure};
        }
        input.recording.emplace(std::move(created).Value());
    }
    return input;
}

std::optional<std::uint32_t> RunInput::ReplaySeed() const {
    return replay ? std::optional(replay->Recording().seed) : std::nullopt;
}

std::optional<long> RunInput::ReplayLength() const {
    // A length of 0 is reported as unknown. Passed on as a frame limit it would end the run at
    // once, because RunLimit counts 0 frames played as having reached 0.
    return replay && replay->Recording().length > 0 ? std::optional(replay->Recording().length)
                                                    : std::nullopt;
}

std::optional<engine::ScreenSize> RunInput::ReplayScreen() const {
    return replay ? std::optional(replay->Recording().screen) : std::nullopt;
}

void RunInput::PrepareScreen(engine::World& world) const {
    if (replay) {
        const engine::ScreenSize size = replay->Recording().screen;
        engine::Screen::Of(world).SetSize(size.width, size.height);
    }
}

WindowedPlay::BeforeStep RunInput::BeforeStep(std::uint32_t seed, bool headless) {
    if (!script && !replay && !recording) {
        return {};
    }
    // The callback keeps a pointer to this object, so the RunInput must neither move nor be
    // destroyed while the callback is in use.
    return [this, seed, headless](engine::World& world, long frame, float step) {
        engine::Input& input = engine::Input::Of(world);
        engine::Screen& screen = engine::Screen::Of(world);
        if (script) {
            script->PushDue(input, frame, world.GetTime().Now(), screen.Size());
        }
        if (replay) {
            // A replay plays what was recorded and nothing else: the window's own input is left out.
            input.DiscardQueued();
            // A window passes its own pixel size for pointer positions to be scaled to. Headless
            // passes none, and the screen takes the recorded size instead.
            const engine::ReplayedFrame due =
                replay->PushDue(input, frame, headless ? std::nullopt : std::optional(PixelSize(screen)));
            if (headless) {
                screen.SetSize(due.screen.width, due.screen.height);
            }
            // Replaces the step passed in, so the recorder below and the caller both get the step
            // the replayed frame had.
            step = due.step;
        }
        // Comes last so that a new recording made during a script or replay holds the input they
        // pushed, along with the final screen size and step.
        if (recording) {
            recording->Record(world, seed, frame, step);
        }
        return step;
    };
}

bool RunInput::Finish(engine::World& world, std::uint32_t seed) {
    // With nothing to record this is a success, and the recorder is not touched.
    return !recording || recording->Finish(world, seed);
}

} // namespace lodestone
