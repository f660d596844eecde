#pragma once

#include "engine/haptics/HapticDevice.h"

namespace engine {

// Makes the haptics device rumble on the first connected gamepad that has
// rumble, or silent when there is none; logs which was chosen. Call again
// when a gamepad is connected later.
HapticDevice& UseConnectedGamepadForHaptics();

} // namespace engine
