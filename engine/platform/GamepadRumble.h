#pragma once

#include "engine/haptics/HapticDevice.h"

namespace engine {

// Makes the haptics device rumble on the first connected gamepad that has
// rumble; without one, vibrate the phone in a browser that can, else stay
// silent. Logs which was chosen. Call again when a gamepad is connected later.
HapticDevice& UseConnectedGamepadForHaptics();

} // namespace engine
