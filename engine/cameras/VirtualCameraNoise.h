#pragma once

#include "engine/cameras/NoiseProfile.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Reflected.h"

namespace engine {

template <typename T> class TypeBuilder;

// Shake for the virtual camera on the same object: its profile's noise,
// amplitudes times `amplitudeGain`, noise time running at `frequencyGain`
// times game time (changing the gain speeds the shake up without a jump).
// With either gain 0 the camera does not shake at all.
class VirtualCameraNoise : public Behaviour {
public:
    using Reflected = engine::ReflectedClass<VirtualCameraNoise, Behaviour>;
    static void Describe(TypeBuilder<VirtualCameraNoise>& type);

    AssetRef<NoiseProfile> noiseProfile;
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;

    // Advances the noise time by `seconds` of game time (the virtual camera calls it each frame).
    void Advance(float seconds);
    // The shake now: position in metres, rotation in degrees, both in the camera's frame.
    Vector3 PositionOffset() const;
    Vector3 RotationOffset() const;

private:
    double noiseTime = 0.0;
};

} // namespace engine
