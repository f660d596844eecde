/*
 * Picks the haptics output in order of preference, a gamepad with rumble and then the browser's
 * vibration, and installs it in Haptics.
 */
#include "engine/platform/GamepadRumble.h"

#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RumbleHapticDevice.h"
#include "engine/platform/SdlRumbleMotor.h"

#if defined(__EMSCRIPTEN__)
#include "engine/haptics/VibrationHapticDevice.h"
#include "engine/platform/BrowserVibrator.h"
#endif

namespace engine {

namespace {

// Null stands for no output at all; outside the browser build it is the only result.
std::unique_ptr<HapticDevice> DeviceWithoutGamepad() {
#if defined(__EMSCRIPTEN__)
    if (std::unique_ptr<Vibrator> vibrator = OpenBrowserVibrator()) {
        return std::make_unique<VibrationHapticDevice>(std::move(vibrator));
    }
#endif
    return nullptr;
}

} // namespace

HapticDevice& UseConnectedGamepadForHaptics() {
    std::unique_ptr<SdlRumbleMotor> motor = SdlRumbleMotor::OpenFirstWithRumble();
    // Either way Haptics takes ownership, and the reference returned is to the device now in use.
    HapticDevice& chosen = motor ? Haptics::UseDevice(std::make_unique<RumbleHapticDevice>(std::move(motor)))
                                 : Haptics::UseDevice(DeviceWithoutGamepad());
    Log::Info("haptics: {}", chosen.Description());
    return chosen;
}

} // namespace engine
