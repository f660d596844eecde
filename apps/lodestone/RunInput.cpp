/*
 * Connects input scripts, replays and recordings to the frame loop. Open loads what the options
 * name, BeforeStep hands the loop a callback that pushes due input and then copies the queue into
 * the recording, and Finish completes and saves that recording. The callback and Finish share the
 * recording and its frame count, so Finish belongs after the last frame.
 */
#include "apps/lodestone/RunInput.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"

#include <fmt/format.h>

namespace lodestone {

// Returns nothing on the first file that fails and leaves `exitCode` untouched on success. The
// recording's path is not opened here, so a path that cannot be written shows up only in Finish.
std::optional<RunInput> RunInput::Open(const PlayOptions& options, int& exitCode) {
    RunInput input;
    if (options.inputScript) {
        engine::InputScript::ParseResult read = engine::InputScript::Load(*options.inputScript);
        if (!read.script) {
            fmt::print(stderr, "lodestone: input script {}\n",
                       read.error->Describe(options.inputScript->string()));
            exitCode = ExitUsage;
            return std::nullopt;
        }
        input.script.emplace(std::move(*read.script));
    }
    if (options.replay) {
        std::string error;
        std::optional<engine::InputRecording> read = engine::InputRecording::Load(*options.replay, error);
        if (!read) {
            fmt::print(stderr, "lodestone: recording {}: {}\n", options.replay->string(), error);
            exitCode = ExitUsage;
            return std::nullopt;
        }
        input.replay.emplace(std::move(*read));
    }
    if (options.recordInput) {
        input.recording.emplace();
        // Set together with `recording`, which lets Finish use the path after testing only the
        // recording.
        input.recordingFile = options.recordInput;
    }
    return input;
}

std::optional<std::uint32_t> RunInput::ReplaySeed() const {
    return replay ? std::optional(replay->Recording().seed) : std::nullopt;
}

// A stored length of 0 counts as unknown and gives nothing, so a replay does not turn it into a
// limit of 0 frames.
std::optional<long> RunInput::ReplayLength() const {
    return replay && replay->Recording().length > 0 ? std::optional(replay->Recording().length)
                                                    : std::nullopt;
}

void RunInput::PrepareScreen(engine::World& world) const {
    if (replay) {
        const engine::Vector2 size = replay->Recording().screen;
        engine::Screen::Of(world).SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    }
}

// The callback keeps a pointer to this object, so the RunInput must stay in place and alive until
// the loop is done. `frame` counts from 0.
WindowedPlay::BeforeStep RunInput::BeforeStep() {
    if (!script && !replay && !recording) {
        return {};
    }
    return [this](engine::World& world, long frame) {
        engine::Input& input = engine::Input::Of(world);
        if (script) {
            script->PushDue(input, frame, world.GetTime().Now(), engine::Screen::Of(world).Size());
        }
        if (replay) {
            replay->PushDue(input, frame);
        }
        // Runs after both sources have pushed, otherwise their input for this frame would be
        // missing from the recording.
        if (recording) {
            recording->Add(frame, input.Queued());
            // A count, not an index: after the call for frame 99 it is 100, which becomes the
            // recording's length.
            framesPlayed = frame + 1;
        }
    };
}

bool RunInput::Finish(engine::World& world, std::uint32_t seed) {
    if (!recording) {
        return true;
    }
    // Seed, screen size and length are what a replay reads back to repeat the run, and they have
    // to be filled in before Save. The screen size is the one at the end of the run.
    recording->seed = seed;
    recording->screen = engine::Screen::Of(world).Size();
    recording->length = framesPlayed;
    std::string error;
    if (!recording->Save(*recordingFile, error)) {
        engine::Log::Error("recording the input: {}", error);
        return false;
    }
    engine::Log::Info("input recorded into {} ({} frames with input)", recordingFile->string(),
                      recording->frames.size());
    return true;
}

} // namespace lodestone
