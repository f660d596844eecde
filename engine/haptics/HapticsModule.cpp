/*
 * Builds the module entry that provides the pulse pump to worlds.
 */
#include "engine/haptics/HapticsModule.h"

#include "engine/haptics/HapticPulsePump.h"

namespace engine {

Module HapticsModule() {
    return {"haptics", nullptr, {Provide<HapticPulsePump>(SystemSlot::Haptics)}};
}

} // namespace engine
