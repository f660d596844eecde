#include "apps/lodestone/PlayCommand.h"

#include "apps/lodestone/FrameDriver.h"
#include "apps/lodestone/Interruption.h"
#include "apps/lodestone/PlaySession.h"

namespace lodestone {

int RunPlay(const PlayOptions& options) {
    Interruption::Watch();
    int code = ExitOk;
    std::unique_ptr<PlaySession> session = PlaySession::Start(options, code);
    if (!session) {
        return code;
    }
    return DriveFrames(std::move(session));
}

} // namespace lodestone
