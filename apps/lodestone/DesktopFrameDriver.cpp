/*
 * Runs the session's frames until one returns false or a signal asks to stop, then finishes the
 * session and returns its exit code.
 */
#include "apps/lodestone/FrameDriver.h"

#include "apps/lodestone/Interruption.h"

#include "engine/core/Log.h"

#include <cstring>

namespace lodestone {

int DriveFrames(std::unique_ptr<PlaySession> session) {
    {
        const Interruption::FrameLoop loop;
        while (!Interruption::Requested() && session->Frame()) {
        }
    }
    const int code = session->Finish();
    PlaySession::EndBeforeExit(std::move(session));
    // A failure from Finish() outranks the signal's code, which follows the shell convention:
    // SIGINT, number 2, gives 130.
    if (code != ExitOk) {
        return code;
    }
    if (Interruption::Requested()) {
        engine::Log::Info("Stopped by {}", ::strsignal(Interruption::Signal()));
        return 128 + Interruption::Signal();
    }
    return ExitOk;
}

} // namespace lodestone
