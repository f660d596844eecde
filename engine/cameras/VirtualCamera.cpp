/*
 * Computes a camera's pose each frame from its targets, damping, lens and shake. UpdateState moves
 * the object first, because the turn is measured from the position just reached, then copies the
 * object's pose into the state and adds noise to that copy. With framing targets, FrameGroup
 * supplies both the standing point and the aim. Enabling joins the camera system and requests a
 * snap; disabling leaves it.
 */
#include "engine/cameras/VirtualCamera.h"

#include "engine/cameras/CameraSystem.h"
#include "engine/cameras/VirtualCameraNoise.h"
#include "engine/core/Screen.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& type) {
    type.Field("priority", &VirtualCamera::priority);
    type.Field("follow", &VirtualCamera::follow);
    type.Field("lookAt", &VirtualCamera::lookAt);
    type.Field("followOffset", &VirtualCamera::followOffset);
    type.Field("followDamping", &VirtualCamera::followDamping);
    type.Field("lookAtOffset", &VirtualCamera::lookAtOffset);
    type.Field("lookAtDamping", &VirtualCamera::lookAtDamping).minimum = 0.0;
    type.Field("lens", &VirtualCamera::lens);
    type.Field("framingAspect", &VirtualCamera::framingAspect).minimum = 0.01;
    type.Field("framingMargin", &VirtualCamera::framingMargin).Range(0.0, 0.45);
    type.Field("framingTopClear", &VirtualCamera::framingTopClear).Range(0.0, 0.45);
    type.Field("framingHeight", &VirtualCamera::framingHeight);
    type.Field("landscapeFieldOfView", &VirtualCamera::landscapeFieldOfView).Range(0.0, 179.0);
    type.Field("landscapeFramingAspect", &VirtualCamera::landscapeFramingAspect).minimum = 0.01;
    type.Field("landscapeFramingTopClear", &VirtualCamera::landscapeFramingTopClear).Range(0.0, 0.45);
}

void VirtualCamera::SetFollow(Transform* target) {
    follow = target;
}

void VirtualCamera::SetLookAt(Transform* target) {
    lookAt = target;
}

void VirtualCamera::SetFramingTargets(const std::vector<Transform*>& targets) {
    framingTargets.assign(targets.begin(), targets.end());
}

VirtualCamera::Framing VirtualCamera::FrameGroup(const Transform& followTarget,
                                                 const FramedView& view) const {
    std::vector<Vector3> points{followTarget.Position()};
    for (const Ref<Transform>& target : framingTargets) {
        // Targets that no longer resolve are left out; the follow target is already in the list,
        // so `points` has a front element.
        if (const Transform* framed = target.Get(); framed != nullptr) {
            points.push_back(framed->Position());
        }
    }
    Vector3 low = points.front();
    Vector3 high = points.front();
    for (const Vector3& point : points) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    const Vector3 lookPoint = (low + high) * 0.5f + lookAtOffset;
    const float least = glm::length(followOffset);
    // A near-zero offset gives no direction, so the group is then viewed from above.
    const Vector3 back = least > Math::Epsilon ? followOffset / least : Math::Up();
    // The camera's axes for looking along -back: the view fits a point at
    // distance d when its sideways and upward parts stay within the tangents.
    const Quaternion rotation = Math::LookRotation(-back);
    const Vector3 right = rotation * Math::Right();
    const Vector3 up = rotation * Math::Up();
    const Vector3 forward = -back;
    // The margin comes off both edges: 0.05 leaves 0.9 of the view.
    const float inner = 1.0f - 2.0f * framingMargin;
    const float tangent = std::tan(glm::radians(view.fieldOfView) * 0.5f);
    // The group fits the band below the top clear: half as high as it, centred `topClear` below the
    // view's middle (a sliver is kept so the distance stays finite).
    const float tanY = tangent * std::max(inner - view.topClear, 0.05f);
    const float tanX = tangent * view.aspect * inner;
    float distance = least;
    for (const Vector3& point : points) {
        for (const float height : {0.0f, framingHeight}) {
            const Vector3 relative = point + Vector3{0.0f, height, 0.0f} - lookPoint;
            // A point's depth is distance + ahead, and it fits when its sideways part is at most
            // tanX times that depth. So 4.5 m sideways with tanX 0.45 and ahead 2 needs a distance
            // of 4.5 / 0.45 - 2 = 8. Points on the camera's side of the look point have a negative
            // `ahead` and push it farther back.
            const float ahead = glm::dot(relative, forward);
            distance = std::max(distance, std::abs(glm::dot(relative, right)) / tanX - ahead);
            distance = std::max(distance, std::abs(glm::dot(relative, up)) / tanY - ahead);
        }
    }
    // Aiming above the group's middle by the clear part brings the band's centre onto it.
    return {lookPoint + back * distance, lookPoint + up * (view.topClear * tangent * distance)};
}

VirtualCameraNoise* VirtualCamera::Noise() const {
    return GetComponent<VirtualCameraNoise>();
}

float VirtualCamera::DampFraction(float damping, float seconds) {
    // Also keeps the division below away from zero.
    if (damping <= 0.0f) {
        return 1.0f;
    }
    // The result does not depend on frame rate: with damping 1, a step of 0.5 s leaves 0.1 of the
    // gap, and two such steps leave 0.01, as one step of 1 s does.
    return 1.0f - std::pow(0.01f, seconds / damping);
}

void VirtualCamera::UpdateState(float seconds) {
    Transform& transform = GetTransform();
    const Transform* followTarget = follow.Get();
    const Transform* lookTarget = lookAt.Get();
    // The placed pointers are only compared, never followed, so they may outlive their targets.
    // Losing a target counts as a change too.
    const bool snap = snapNext || followTarget != placedFollow || lookTarget != placedLookAt;
    snapNext = false;
    placedFollow = followTarget;
    placedLookAt = lookTarget;

    const Screen& screen = Screen::Of(GetWorld());
    // A square screen counts as portrait.
    const bool landscape = screen.Width() > screen.Height();
    LensSettings shownLens = lens;
    if (landscape && landscapeFieldOfView > 0.0f) {
        shownLens.fieldOfView = landscapeFieldOfView;
    }
    const FramedView view{shownLens.fieldOfView, landscape ? landscapeFramingAspect : framingAspect,
                          landscape ? landscapeFramingTopClear : framingTopClear};
    // A list whose targets are all gone still counts as framing, with the follow target as the
    // only point.
    const bool framing = followTarget != nullptr && !framingTargets.empty();
    const Framing group = framing ? FrameGroup(*followTarget, view) : Framing{};
    if (followTarget != nullptr) {
        const Vector3 desired = framing ? group.position : followTarget->Position() + followOffset;
        Vector3 position = transform.Position();
        for (int axis = 0; axis < 3; ++axis) {
            const float fraction = snap ? 1.0f : DampFraction(followDamping[axis], seconds);
            position[axis] += (desired[axis] - position[axis]) * fraction;
        }
        transform.SetPosition(position);
    }
    // While a group is framed its look point wins, and the look-at target's position is not used.
    if (framing || lookTarget != nullptr) {
        const Vector3 aim = framing ? group.lookPoint : lookTarget->Position() + lookAtOffset;
        const Vector3 towards = aim - transform.Position();
        // Standing practically on the aim point leaves no direction to look along, so the rotation
        // stays as it was.
        if (glm::dot(towards, towards) > Math::Epsilon) {
            const Quaternion desired = Math::LookRotation(towards);
            const float fraction = snap ? 1.0f : DampFraction(lookAtDamping, seconds);
            transform.SetRotation(Math::Slerp(transform.Rotation(), desired, fraction));
        }
    }

    // Read back from the object, so a camera without targets reports wherever it was put.
    state.position = transform.Position();
    state.rotation = transform.Rotation();
    state.lens = shownLens;
    if (VirtualCameraNoise* noise = Noise(); noise != nullptr && noise->IsActiveAndEnabled()) {
        noise->Advance(seconds);
        // The position offset is turned by the rotation before shake, so this line has to precede
        // the next. The rotation offset is multiplied on the right to act about the camera's own
        // axes.
        state.position += state.rotation * noise->PositionOffset();
        state.rotation = state.rotation * Math::FromEuler(noise->RotationOffset());
    }
}

void VirtualCamera::OnEnable() {
    // Without this, a camera enabled again would glide from its old pose to targets that moved
    // meanwhile.
    snapNext = true;
    activationStamp = CameraSystem::Of(GetWorld()).Add(*this);
}

// The state keeps its last pose, as the system no longer updates this camera.
void VirtualCamera::OnDisable() {
    CameraSystem::Of(GetWorld()).Remove(*this);
}

} // namespace engine
