#pragma once

#include "engine/core/Math.h"

namespace engine {

template <typename T> class TypeBuilder;

// The optics a virtual camera asks the real camera for.
struct LensSettings {
    static void Describe(TypeBuilder<LensSettings>& type);
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    // Metres.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    friend bool operator==(const LensSettings&, const LensSettings&) = default;
};

// Where a camera is, where it looks and through which lens: what a virtual
// camera computes each frame and what the brain blends and applies.
struct CameraState {
    Vector3 position{0.0f};
    Quaternion rotation = Math::Identity();
    LensSettings lens;

    // The pose `t` of the way from `from` to `to` (position and lens linear,
    // rotation along the shorter arc); t is clamped to [0, 1].
    static CameraState Lerp(const CameraState& from, const CameraState& to, float t);
};

} // namespace engine
