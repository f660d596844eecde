#pragma once

#include "engine/haptics/Vibrator.h"

#include <memory>

namespace engine {

// The phone's vibration motor through the browser's navigator.vibrate, or
// nullptr where the browser has none (desktop browsers, iOS). Browser build only.
std::unique_ptr<Vibrator> OpenBrowserVibrator();

} // namespace engine
