/*
 * Mixes two camera poses, lens included, into one, and sets the limits on the reflected lens
 * fields.
 */
#include "engine/cameras/CameraState.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void LensSettings::Describe(TypeBuilder<LensSettings>& type) {
    FieldInfo& fov = type.Field("fieldOfView", &LensSettings::fieldOfView);
    // The range stays clear of 0 and 180 degrees, where the tangent of half the angle is 0 or
    // unbounded and a perspective projection breaks down.
    fov.minimum = 1.0;
    fov.maximum = 179.0;
    type.Field("nearClipPlane", &LensSettings::nearClipPlane).minimum = 0.001;
    type.Field("farClipPlane", &LensSettings::farClipPlane).minimum = 0.01;
}

CameraState CameraState::Lerp(const CameraState& from, const CameraState& to, float t) {
    t = Math::Clamp01(t);
    CameraState state;
    state.position = Math::Lerp(from.position, to.position, t);
    state.rotation = Math::Slerp(from.rotation, to.rotation, t);
    // The angle itself is mixed, not its tangent: 60 to 40 at t = 0.25 gives 55.
    state.lens.fieldOfView = Math::Lerp(from.lens.fieldOfView, to.lens.fieldOfView, t);
    state.lens.nearClipPlane = Math::Lerp(from.lens.nearClipPlane, to.lens.nearClipPlane, t);
    state.lens.farClipPlane = Math::Lerp(from.lens.farClipPlane, to.lens.farClipPlane, t);
    return state;
}

} // namespace engine
