/*
 * Starts a play session and hands it to DriveFrames, whose result is the exit code; signals are
 * watched before the session starts.
 */
#include "apps/lodestone/PlayCommand.h"

#include "apps/lodestone/FrameDriver.h"
#include "apps/lodestone/Interruption.h"
#include "apps/lodestone/PlaySession.h"

namespace lodestone {

int RunPlay(const PlayOptions& options) {
    Interruption::Watch();
    engine::Result<std::unique_ptr<PlaySession>, EarlyExit> session = PlaySession::Start(options);
    if (!session) {
        return session.Error().exitCode;
    }
    return DriveFrames(std::move(session).Value());
}

} // namespace lodestone
