/*
 * Moves a virtual camera's object towards its targets and derives from it the state that a brain
 * shows. Enabling joins the camera system, which then calls UpdateState each frame. Following
 * comes first, then turning, then the copy into the state, and shake is added to that copy alone
 * so it never feeds back into the damping.
 */
#include "engine/cameras/VirtualCamera.h"

#include "engine/cameras/CameraSystem.h"
#include "engine/cameras/VirtualCameraNoise.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

#include <cmath>

namespace engine {

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& type) {
    type.Field("priority", &VirtualCamera::priority);
    type.Field("follow", &VirtualCamera::follow);
    type.Field("lookAt", &VirtualCamera::lookAt);
    type.Field("followOffset", &VirtualCamera::followOffset);
    type.Field("followDamping", &VirtualCamera::followDamping);
    type.Field("lookAtDamping", &VirtualCamera::lookAtDamping).minimum = 0.0;
    type.Field("lens", &VirtualCamera::lens);
}

void VirtualCamera::SetFollow(Transform* target) {
    follow = target;
}

void VirtualCamera::SetLookAt(Transform* target) {
    lookAt = target;
}

VirtualCameraNoise* VirtualCamera::Noise() const {
    return GetComponent<VirtualCameraNoise>();
}

float VirtualCamera::DampFraction(float damping, float seconds) {
    if (damping <= 0.0f) {
        return 1.0f;
    }
    // Independent of frame rate: with damping 1, one step of 0.5 s leaves 0.1 of the gap and two
    // leave 0.01, the same as a single step of 1 s.
    return 1.0f - std::pow(0.01f, seconds / damping);
}

void VirtualCamera::UpdateState(float seconds) {
    Transform& transform = GetTransform();
    const Transform* followTarget = follow.Get();
    const Transform* lookTarget = lookAt.Get();
    // The target fields are public, so a change is found by comparing with the last placement, not
    // in the setters. A change of either target, to or from null included, snaps both position and
    // rotation.
    const bool snap = snapNext || followTarget != placedFollow || lookTarget != placedLookAt;
    snapNext = false;
    placedFollow = followTarget;
    placedLookAt = lookTarget;

    if (followTarget != nullptr) {
        const Vector3 desired = followTarget->Position() + followOffset;
        Vector3 position = transform.Position();
        for (int axis = 0; axis < 3; ++axis) {
            const float fraction = snap ? 1.0f : DampFraction(followDamping[axis], seconds);
            position[axis] += (desired[axis] - position[axis]) * fraction;
        }
        transform.SetPosition(position);
    }
    if (lookTarget != nullptr) {
        // Uses the position just set above, so the camera aims from where it is now.
        const Vector3 towards = lookTarget->Position() - transform.Position();
        // A target at the camera's own position gives no direction to look in, so the rotation is
        // kept.
        if (glm::dot(towards, towards) > Math::Epsilon) {
            const Quaternion desired = Math::LookRotation(towards);
            const float fraction = snap ? 1.0f : DampFraction(lookAtDamping, seconds);
            transform.SetRotation(Math::Slerp(transform.Rotation(), desired, fraction));
        }
    }

    state.position = transform.Position();
    state.rotation = transform.Rotation();
    state.lens = lens;
    if (VirtualCameraNoise* noise = Noise(); noise != nullptr && noise->IsActiveAndEnabled()) {
        // Time moves on before the offsets are read, so both belong to this frame. A disabled
        // noise is not advanced here.
        noise->Advance(seconds);
        // The offset is turned by the rotation before shake is added to it; swapping these two
        // lines would let the rotational shake bend the positional one.
        state.position += state.rotation * noise->PositionOffset();
        state.rotation = state.rotation * Math::FromEuler(noise->RotationOffset());
    }
}

void VirtualCamera::OnEnable() {
    // The object may be far from its target after a pause, so the next placement jumps there
    // instead of gliding.
    snapNext = true;
    activationStamp = CameraSystem::Of(GetWorld()).Add(*this);
}

void VirtualCamera::OnDisable() {
    CameraSystem::Of(GetWorld()).Remove(*this);
}

} // namespace engine
