#pragma once

#include "engine/core/Module.h"

namespace engine {

// The haptics module: provides HapticPulsePump, which moves the device's
// multi-pulse feedback on each frame, in the Haptics slot.
Module HapticsModule();

} // namespace engine
