/*
 * Keeps a noise clock for one virtual camera and scales its profile's offsets at that time.
 */
#include "engine/cameras/VirtualCameraNoise.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void VirtualCameraNoise::Describe(TypeBuilder<VirtualCameraNoise>& type) {
    type.Field("noiseProfile", &VirtualCameraNoise::noiseProfile);
    type.Field("amplitudeGain", &VirtualCameraNoise::amplitudeGain);
    type.Field("frequencyGain", &VirtualCameraNoise::frequencyGain);
}

void VirtualCameraNoise::Advance(float seconds) {
    // The gain scales each step, not the total: at noise time 10, raising it from 1 to 2 makes the
    // next 0.5 s end at 11.
    noiseTime += static_cast<double>(seconds) * frequencyGain;
}

Vector3 VirtualCameraNoise::PositionOffset() const {
    // Without the frequency test, a stopped clock would hold the camera at a constant offset.
    if (!noiseProfile || amplitudeGain == 0.0f || frequencyGain == 0.0f) {
        return Vector3{0.0f};
    }
    return noiseProfile->PositionAt(noiseTime) * amplitudeGain;
}

Vector3 VirtualCameraNoise::RotationOffset() const {
    if (!noiseProfile || amplitudeGain == 0.0f || frequencyGain == 0.0f) {
        return Vector3{0.0f};
    }
    return noiseProfile->RotationAt(noiseTime) * amplitudeGain;
}

} // namespace engine
