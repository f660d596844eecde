#pragma once

#include "apps/lodestone/CommandLine.h"
#include "apps/lodestone/RunAudio.h"
#include "apps/lodestone/RunInput.h"
#include "apps/lodestone/RunLimit.h"
#include "apps/lodestone/WindowedPlay.h"

#include "engine/assets/AssetDatabase.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class World;
}

namespace lodestone {

// One run of the game, from its assets to the recording it leaves, played a
// frame at a time so that a plain loop (the desktop) and the browser's
// animation frames alike can drive it. An asset or set-up error at any point
// ends the run with ExitAssets, after the error is logged.
class PlaySession {
public:
    ~PlaySession();

    // Loads the assets, opens the window (unless headless) and loads the
    // first scene; the exit code when the run cannot start.
    static engine::Result<std::unique_ptr<PlaySession>, EarlyExit> Start(const PlayOptions& options);

    // Plays the next frame; false once the run is over (its frame limit, the
    // window closed, an error). Not called again after it returned false.
    bool Frame();
    // Ends the run: the state hash, the world's quit, the recording saved. Returns the exit code.
    int Finish();

    // Frees the session for a process that exits next, all but its world:
    // taking the world apart object by object costs more than the rest of
    // the exit, and the system takes its memory back at once. Call after
    // Finish, once everything the run writes is on disk.
    static void EndBeforeExit(std::unique_ptr<PlaySession> session);

    bool Windowed() const { return window != nullptr; }
    // The world being played, for questions the browser page asks between frames.
    engine::World& World() { return *world; }

private:
    PlaySession(const PlayOptions& options, RunInput input);
    engine::Result<void, EarlyExit> Boot();
    // Runs `step`, turning the errors a run can end with into their exit code (logged); ExitOk otherwise.
    int Guarded(const std::function<void()>& step);

    PlayOptions options;
    RunInput input;
    std::unique_ptr<WindowedPlay> window;
    std::unique_ptr<RunAudio> audio;
    engine::AssetDatabase database;
    std::unique_ptr<engine::World> world;
    WindowedPlay::BeforeStep beforeStep;
    std::uint32_t seed = 0;
    RunLimit limit = RunLimit::Endless();
    long framesPlayed = 0;
    // An endless headless run keeps real-time pace rather than spinning a core.
    std::chrono::steady_clock::time_point nextPacedFrame;
    int exitCode = 0;
    // The window itself ended the run (closed, its screenshot taken, a failed recording).
    bool windowEnded = false;
};

} // namespace lodestone
