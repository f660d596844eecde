/*
 * Forwards haptic calls to one process-wide device, created silent on first use.
 */
#include "engine/haptics/Haptics.h"

#include "engine/core/Log.h"
#include "engine/haptics/SilentHapticDevice.h"

namespace engine {
namespace {

std::unique_ptr<HapticDevice>& Current() {
    static std::unique_ptr<HapticDevice> device = std::make_unique<SilentHapticDevice>();
    return device;
}

} // namespace

void Haptics::Play(HapticKind kind) {
    Current()->Play(kind);
}

void Haptics::Advance() {
    Current()->Advance();
}

HapticDevice& Haptics::UseDevice(std::unique_ptr<HapticDevice> device) {
    // Null falls back to silence, so Play and Advance need no check; the previous device is
    // destroyed here.
    Current() = device ? std::move(device) : std::make_unique<SilentHapticDevice>();
    return *Current();
}

} // namespace engine
