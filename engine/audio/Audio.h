#pragma once

#include "engine/audio/AudioDevice.h"

#include <memory>

namespace engine {

// The process's audio device and its switches. Starts silent; the app
// chooses a device at start-up. Everything here runs on the main thread.
class Audio {
public:
    // The preference that switches sound (effects and music) on: absent, or
    // exactly the integer 1, means on; any other value or kind means off.
    static constexpr const char* PreferenceKey = "sound";

    // Replaces the device (null means silent) and returns the one now in use.
    static AudioDevice& UseDevice(std::unique_ptr<AudioDevice> device);
    template <typename D> static D& Use(std::unique_ptr<D> device) {
        D& kept = *device;
        UseDevice(std::move(device));
        return kept;
    }
    static AudioDevice& Device();

    // Silences everything whatever the preference says (the --mute option).
    static void SetForcedMute(bool muted);
    // Sound is wanted: not forced mute, and the preference is on. Read
    // afresh on every call, so a settings toggle takes effect at once.
    static bool IsSoundEnabled();

    // The hook for platforms that refuse sound before a user gesture: call
    // it on the first pointer down (later calls do nothing).
    static void OnFirstGesture();
};

} // namespace engine
