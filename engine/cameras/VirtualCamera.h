#pragma once

#include "engine/cameras/CameraState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflected.h"

#include <cstdint>
#include <vector>

namespace engine {

template <typename T> class TypeBuilder;
class VirtualCameraNoise;

// A camera placement the brain can show. Each frame (after LateUpdate) it
// moves its own object: with a follow target, to the target's position plus
// `followOffset` (world axes), each axis closing the gap with its own
// damping; with a look-at target, it turns towards the target's position
// plus `lookAtOffset` (world axes: aiming ahead of a target puts it low on
// the screen) with `lookAtDamping`. Damping is the time in seconds to close 99% of a gap
// (0 follows at once). Without targets it stays where its object is put.
// The first placement after it is enabled, or after a target changes,
// snaps without damping. A VirtualCameraNoise on the same object shakes the
// state it hands the brain (never its object).
//
// With framing targets besides the follow target, it frames the group: it
// looks at the middle of their bounds (plus `lookAtOffset`) from the
// direction of `followOffset`, as far back as it must for every target, and
// the point `framingHeight` above each, to be inside the view of a screen
// `framingAspect` wide per unit of height, `framingMargin` of the view kept
// clear at each edge and `framingTopClear` more at the top (where a title
// stands over the view); never nearer than `followOffset` is long.
//
// On a screen wider than tall, a lens made for portrait shows the level as a
// small strip between wide margins of sky: there `landscapeFieldOfView` (when
// above 0) takes the lens's place, and a group is framed for a screen
// `landscapeFramingAspect` wide with `landscapeFramingTopClear` at the top.
//
// The live camera is the enabled one of highest priority; of equals, the
// one enabled most recently.
class VirtualCamera : public Behaviour {
public:
    using Reflected = engine::ReflectedClass<VirtualCamera, Behaviour>;
    static void Describe(TypeBuilder<VirtualCamera>& type);

    int Priority() const { return priority; }
    void SetPriority(int value) { priority = value; }
    Transform* Follow() const { return follow.Get(); }
    void SetFollow(Transform* target);
    Transform* LookAt() const { return lookAt.Get(); }
    void SetLookAt(Transform* target);
    // Framed together with the follow target from the next placement on; an empty list frames none.
    void SetFramingTargets(const std::vector<Transform*>& targets);

    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    // Metres, world axes.
    Vector3 followOffset{0.0f, 5.0f, -10.0f};
    // Seconds per axis to close 99% of the gap.
    Vector3 followDamping{1.0f};
    // Metres, world axes.
    Vector3 lookAtOffset{0.0f};
    float lookAtDamping = 0.0f;
    LensSettings lens;
    // Width per unit of height of the narrowest screen a framed group must fit.
    float framingAspect = 0.5f;
    // The part of the view's width and height kept clear at each edge (0 to 0.45).
    float framingMargin = 0.05f;
    // The part of the view's height kept clear at the top besides the margin (0 to 0.45).
    float framingTopClear = 0.0f;
    // Metres above a framed target's position that must be in view too (a character's head).
    float framingHeight = 2.0f;
    // Vertical degrees on a screen wider than tall; 0 keeps the lens's.
    float landscapeFieldOfView = 0.0f;
    // Width per unit of height of the narrowest landscape screen a framed group must fit (4:3).
    float landscapeFramingAspect = 4.0f / 3.0f;
    float landscapeFramingTopClear = 0.0f;

    // The pose and lens computed by the latest UpdateState, shake included.
    const CameraState& State() const { return state; }
    // Places the camera for a frame of `seconds` of game time (the camera system calls it).
    void UpdateState(float seconds);
    // The noise component on this object, or nullptr.
    VirtualCameraNoise* Noise() const;

    // When it was last enabled, for choosing among equal priorities (higher is more recent).
    std::uint64_t ActivationStamp() const { return activationStamp; }

    void OnEnable() override;
    void OnDisable() override;

private:
    // 1 - 0.01^(seconds / damping): the part of a gap closed in `seconds`.
    static float DampFraction(float damping, float seconds);
    // Where to stand and what to look at to frame the follow target with the framing targets.
    struct Framing {
        Vector3 position;
        Vector3 lookPoint;
    };
    // The view a group is framed for: its lens, its width per unit of height, the part clear at its top.
    struct FramedView {
        float fieldOfView;
        float aspect;
        float topClear;
    };
    Framing FrameGroup(const Transform& followTarget, const FramedView& view) const;

    std::vector<Ref<Transform>> framingTargets;

    CameraState state;
    std::uint64_t activationStamp = 0;
    bool snapNext = true;
    // The targets the last placement used, to notice a change of target.
    const Transform* placedFollow = nullptr;
    const Transform* placedLookAt = nullptr;
};

} // namespace engine
