#pragma once

#include <atomic>
#include <filesystem>

namespace lodestone {

// Ends a run promptly on SIGINT or SIGTERM, at any moment of it. While the
// frame loop runs, a signal asks it to stop after the current frame, so the
// world quits as it does at the end of a run. When no frame loop runs yet
// (assets and progress loading), when the loop has not stopped within
// GraceSeconds, or on a second signal, the process ends at once with exit
// code 128 + the signal's number. That is safe at any moment because every
// file the game writes is either replaced atomically or written a whole line
// at a time; a temporary file left by a save cut short is removed when the
// file is next opened. The browser build has no signals: there, nothing is
// watched and nothing asks to stop (BrowserInterruption.cpp).
class Interruption {
public:
    static constexpr double GraceSeconds = 1.0;

    // Starts watching for both signals. Call before any other thread starts:
    // the signals are blocked in this thread (and so in every later one) and
    // taken by a watcher thread of their own.
    static void Watch();
    // Whether a signal asked the frame loop to stop.
    static bool Requested() { return Flag().load(); }
    // The same, for loops that poll a flag.
    static const std::atomic<bool>& Flag();
    // The signal that asked (0 if none).
    static int Signal();
    // A folder that ending the process at once removes first (empty for
    // none), so a scratch folder goes on every exit a signal can cause.
    static void RemoveOnEnd(const std::filesystem::path& folder);

    // Marks the frame loop as running for its lifetime, so that a signal
    // waits for the loop to stop (up to GraceSeconds) instead of ending the process.
    class FrameLoop {
    public:
        FrameLoop();
        ~FrameLoop();
        FrameLoop(const FrameLoop&) = delete;
        FrameLoop& operator=(const FrameLoop&) = delete;
    };
};

} // namespace lodestone
