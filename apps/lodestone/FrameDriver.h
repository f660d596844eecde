#pragma once

#include "apps/lodestone/PlaySession.h"

#include <memory>

namespace lodestone {

// What calls a play session's frames. The desktop build plays them in a loop
// that a signal can stop (DesktopFrameDriver.cpp); the browser build hands a
// windowed session to the browser's animation frames (BrowserFrameDriver.cpp).

// Plays the session to its end and returns the run's exit code. In a browser
// page it returns ExitOk at once and the page plays on.
int DriveFrames(std::unique_ptr<PlaySession> session);

} // namespace lodestone
