#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEnums.h"

#include <vector>

namespace engine {

class Object;
class Transform;

// Tweens of a transform, in its world's tween system. Each has the
// transform as its target: it is killed when the transform is destroyed
// and found by Kill(transform). Angles are Euler angles in degrees.
namespace Tweens {

Tween Move(Transform& target, const Vector3& end, float seconds, bool snapping = false);
Tween LocalMove(Transform& target, const Vector3& end, float seconds, bool snapping = false);
Tween Rotate(Transform& target, const Vector3& endEuler, float seconds, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& target, const Vector3& endEuler, float seconds,
                  RotateMode mode = RotateMode::Fast);
// The local scale.
Tween Scale(Transform& target, const Vector3& end, float seconds);
Tween Scale(Transform& target, float uniformEnd, float seconds);
Tween ScaleX(Transform& target, float end, float seconds);
Tween ScaleY(Transform& target, float end, float seconds);
Tween ScaleZ(Transform& target, float end, float seconds);

// Jumps to `end` in `jumps` hops (at least one) rising `power` above the
// straight line. The result is a sequence (linear unless eased otherwise).
Tween Jump(Transform& target, const Vector3& end, float power, int jumps, float seconds,
           bool snapping = false);
Tween LocalJump(Transform& target, const Vector3& end, float power, int jumps, float seconds,
                bool snapping = false);

// Turns the forward axis towards the world point, only about `constraint`
// unless None, keeping up as close to `up` as possible.
Tween LookAt(Transform& target, const Vector3& worldPoint, float seconds,
             AxisConstraint constraint = AxisConstraint::None, const Vector3& up = Math::Up());

// Moves through the waypoints (world or local positions) from where the
// transform is when the tween starts; `color` is kept for drawing the path.
Tween Path(Transform& target, std::vector<Vector3> waypoints, float seconds, PathType type = PathType::Linear,
           PathMode mode = PathMode::Full3D, int resolution = 10, Color color = {0.0f, 1.0f, 0.0f, 1.0f});
Tween LocalPath(Transform& target, std::vector<Vector3> waypoints, float seconds,
                PathType type = PathType::Linear, PathMode mode = PathMode::Full3D, int resolution = 10,
                Color color = {0.0f, 1.0f, 0.0f, 1.0f});

// Punches and shakes act on the local position, Euler angles and scale and
// end where they began. With a duration of 0 they are declined: a warning
// is logged and the returned handle is empty.
Tween PunchPosition(Transform& target, const Vector3& punch, float seconds, int vibrato = 10,
                    float elasticity = 1.0f, bool snapping = false);
Tween PunchRotation(Transform& target, const Vector3& punch, float seconds, int vibrato = 10,
                    float elasticity = 1.0f);
Tween PunchScale(Transform& target, const Vector3& punch, float seconds, int vibrato = 10,
                 float elasticity = 1.0f);
Tween ShakePosition(Transform& target, float seconds, const Vector3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween ShakeRotation(Transform& target, float seconds, const Vector3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakeScale(Transform& target, float seconds, const Vector3& strength, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);

// Kills, without completing unless asked, every tween of the current world
// whose target or id is `targetOrId`. Returns how many.
int Kill(const Object& targetOrId, bool complete = false);

} // namespace Tweens

} // namespace engine
