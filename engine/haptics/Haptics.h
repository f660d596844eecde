#pragma once

#include "engine/haptics/HapticDevice.h"

#include <memory>

namespace engine {

// The process's haptics device. Starts silent; the app chooses a device at
// start-up. Everything here runs on the main thread.
class Haptics {
public:
    // Plays one feedback of `kind` on the current device. Inside a world, also
    // makes sure that world moves multi-pulse feedback on every frame.
    static void Play(HapticKind kind);
    // Moves the device's multi-pulse feedback on (the world does this itself).
    static void Advance();

    // Replaces the device (null means silent) and returns the one now in use.
    static HapticDevice& UseDevice(std::unique_ptr<HapticDevice> device);
    template <typename D> static D& Use(std::unique_ptr<D> device) {
        D& kept = *device;
        UseDevice(std::move(device));
        return kept;
    }
};

} // namespace engine
