#pragma once

#include "apps/lodestone/CommandLine.h"
#include "apps/lodestone/WindowedPlay.h"
#include "game/play/RunRecorder.h"

#include "engine/input/InputRecording.h"
#include "engine/input/InputScript.h"

#include <cstdint>
#include <optional>

namespace lodestone {

// Where a run's input comes from besides the window (an input script or a
// recording played back) and where it goes besides the world (a recording
// being made). Feeds and records in one step before each frame: whatever the
// window and the script queued for that frame, and the frame's time step, is
// what the recording keeps.
class RunInput {
public:
    // Reads the script or recording the options name and makes the file a
    // recording goes to. A file that cannot be read is a usage error, a
    // recording file that cannot be made a failure: printed, and the run
    // exits with ExitUsage or ExitFailure.
    static engine::Result<RunInput, EarlyExit> Open(const PlayOptions& options);

    // The seed a played-back recording was made with.
    std::optional<std::uint32_t> ReplaySeed() const;
    // How many frames the played-back run lasted, when its recording says.
    std::optional<long> ReplayLength() const;
    // The screen a played-back run began on.
    std::optional<engine::ScreenSize> ReplayScreen() const;
    // Gives a headless world the recorded screen size, so pointer positions mean what they meant.
    void PrepareScreen(engine::World& world) const;
    // The step that feeds and records before each frame of a run seeded with
    // `seed` (empty when there is nothing to do). A played-back recording
    // gives each frame its recorded step; headless, its recorded screen too,
    // while a window's screen stays its own and pointer positions are scaled to it.
    WindowedPlay::BeforeStep BeforeStep(std::uint32_t seed, bool headless);
    // Ends the recording with the frames played; false (logged) when it could not all be written.
    bool Finish(engine::World& world, std::uint32_t seed);

private:
    std::optional<engine::InputScriptPlayer> script;
    std::optional<engine::InputReplayer> replay;
    std::optional<RunRecorder> recording;
};

} // namespace lodestone
