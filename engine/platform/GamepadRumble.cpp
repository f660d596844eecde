/*
 * Searches the connected pads for a motor that can rumble and hands it to Haptics inside a device
 * that takes ownership of it; when the search returns null, UseDevice gets null.
 */
#include "engine/platform/GamepadRumble.h"

#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RumbleHapticDevice.h"
#include "engine/platform/SdlRumbleMotor.h"

namespace engine {

HapticDevice& UseConnectedGamepadForHaptics() {
    std::unique_ptr<SdlRumbleMotor> motor = SdlRumbleMotor::OpenFirstWithRumble();
    HapticDevice& chosen = motor ? Haptics::UseDevice(std::make_unique<RumbleHapticDevice>(std::move(motor)))
                                 : Haptics::UseDevice(nullptr);
    Log::Info("haptics: {}", chosen.Description());
    return chosen;
}

} // namespace engine
