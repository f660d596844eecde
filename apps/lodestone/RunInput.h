#pragma once

#include "apps/lodestone/CommandLine.h"
#include "apps/lodestone/WindowedPlay.h"

#include "engine/core/InputRecording.h"
#include "engine/core/InputScript.h"

#include <cstdint>
#include <optional>

namespace lodestone {

// Where a run's input comes from besides the window (an input script or a
// recording played back) and where it goes besides the world (a recording
// being made). Feeds and records in one step before each frame: whatever the
// window and the script queued for that frame is what the recording keeps.
class RunInput {
public:
    // Reads the script or recording the options name. A file that cannot be
    // used is a usage error: printed, with ExitUsage in `exitCode`.
    static std::optional<RunInput> Open(const PlayOptions& options, int& exitCode);

    // The seed a played-back recording was made with.
    std::optional<std::uint32_t> ReplaySeed() const;
    // How many frames the played-back run lasted, when its recording says.
    std::optional<long> ReplayLength() const;
    // Gives a headless world the recorded screen size, so pointer positions mean what they meant.
    void PrepareScreen(engine::World& world) const;
    // The step that feeds and records before each frame (empty when there is nothing to do).
    WindowedPlay::BeforeStep BeforeStep();
    // Saves the recording, made with `seed` on `world`'s screen; false (logged) when it cannot be written.
    bool Finish(engine::World& world, std::uint32_t seed);

private:
    std::optional<engine::InputScriptPlayer> script;
    std::optional<engine::InputReplayer> replay;
    std::optional<engine::InputRecording> recording;
    std::optional<std::filesystem::path> recordingFile;
    long framesPlayed = 0;
};

} // namespace lodestone
