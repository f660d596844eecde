/*
 * Passes the world's after-LateUpdate call on to the haptics device.
 */
#include "engine/haptics/HapticPulsePump.h"

#include "engine/haptics/Haptics.h"

namespace engine {

void HapticPulsePump::AfterLateUpdate(float) {
    Haptics::Advance();
}

} // namespace engine
