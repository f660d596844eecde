/*
 * Builds the tweens that drive a transform's position, rotation and scale. The public functions
 * mostly choose world or local space, or a channel, and forward to the private builders above
 * them. A builder pairs a way to read the transform and a way to write it with an end value or a
 * curve, and TweenSystem::AddOn then takes ownership of the resulting core and returns the handle.
 * Everything a core needs, such as snapping or ease, is therefore set before that call. Jumps go
 * one step further and nest their tween in a sequence, while punches and shakes add an offset to
 * the starting value.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/CurveTween.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/PunchShake.h"
#include "engine/tween/RotationTween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTween.h"

#include <cmath>
#include <memory>

namespace engine::Tweens {

namespace {

// Direct access to a transform's values: moves are the most common tweens.
struct PositionAccess {
    // Not owned. The tween has this transform as its target and is killed when the transform is
    // destroyed, so the pointer relies on that link being made by AddOn.
    Transform* transform;
    Vector3 Get() const { return transform->Position(); }
    // A root's world position is its local one; writing that inline spares a call per frame.
    void Set(const Vector3& value) const {
        if (transform->Parent() == nullptr) {
            // Per component: the value comes straight from registers.
            transform->SetLocalPosition(Vector3(value.x, value.y, value.z));
        } else {
            // Under a parent, world and local positions differ, so the value has to go through the
            // world setter. The parent is looked up on each write, which keeps the result right
            // when the transform is reparented while the tween plays.
            transform->SetPosition(value);
        }
    }
};
// Works in the parent's space, so no parent check is needed: if the parent moves during the tween,
// the motion is carried along with it.
struct LocalPositionAccess {
    Transform* transform;
    Vector3 Get() const { return transform->LocalPosition(); }
    void Set(const Vector3& value) const { transform->SetLocalPosition(value); }
};
struct LocalScaleAccess {
    Transform* transform;
    Vector3 Get() const { return transform->LocalScale(); }
    void Set(const Vector3& value) const { transform->SetLocalScale(value); }
};

// Access is a type parameter, so ValueTween can call Get and Set directly instead of through
// std::function. The core is moved away in the last line, so further settings belong before it.
template <typename Access> Tween Direct(Transform& target, const Vector3& end, float seconds, bool snapping) {
    auto core = std::make_unique<ValueTween<Vector3, Access>>(Access{&target}, end, seconds);
    core->snapping = snapping;
    return TweenSystem::AddOn(target, std::move(core));
}

// The space is settled once, by choosing the accessor type, and not tested again on each update.
Tween MoveTween(Transform& target, const Vector3& end, float seconds, bool snapping, bool local) {
    return local ? Direct<LocalPositionAccess>(target, end, seconds, snapping)
                 : Direct<PositionAccess>(target, end, seconds, snapping);
}

// The lambdas are wrapped in Getter and Setter by name because each lambda has a type of its own,
// and the conditional operator needs one common type. The end is passed on as Euler angles
// together with the mode: a quaternion could not tell a turn of 360 degrees from no turn.
Tween RotateTween(Transform& target, const Vector3& endEuler, float seconds, RotateMode mode, bool local) {
    Transform* t = &target;
    RotationTween::Getter getter = local ? RotationTween::Getter([t] { return t->LocalRotation(); })
                                         : RotationTween::Getter([t] { return t->Rotation(); });
    RotationTween::Setter setter =
        local ? RotationTween::Setter([t](const Quaternion& q) { t->SetLocalRotation(q); })
              : RotationTween::Setter([t](const Quaternion& q) { t->SetRotation(q); });
    return TweenSystem::AddOn(target, std::make_unique<RotationTween>(std::move(getter), std::move(setter),
                                                                      endEuler, seconds, mode));
}

// Tweens one component of the local scale as a plain float. The axis indexes the vector unchecked,
// so it must be 0, 1 or 2.
Tween ScaleAxis(Transform& target, int axis, float end, float seconds) {
    Transform* t = &target;
    return TweenSystem::AddOn(target,
                              std::make_unique<ValueTween<float>>([t, axis] { return t->LocalScale()[axis]; },
                                                                  [t, axis](const float& value) {
                                                                      // The scale is read afresh on each write and only
                                                                      // one component is replaced, so tweens on the other
                                                                      // axes can run at the same time. With a scale of (1,
                                                                      // 2, 3), axis 1 and a value of 5, it writes (1, 5,
                                                                      // 3).
                                                                      Vector3 scale = t->LocalScale();
                                                                      scale[axis] = value;
                                                                      t->SetLocalScale(scale);
                                                                  },
                                                                  end, seconds));
}

// Makes a curve tween for the hops and wraps it in a sequence, whose handle is returned. Ease,
// loops and callbacks set by the caller thus apply to the sequence, not to the nested tween.
Tween JumpTween(Transform& target, const Vector3& end, float power, int jumps, float seconds, bool snapping,
                bool local) {
    Transform* t = &target;
    // Zero or negative counts become one hop; with zero, the height below would stay 0 and the
    // jump would be a plain slide.
    const int hops = jumps < 1 ? 1 : jumps;
    // Captures by value, as the curve is called long after this function has returned. The origin
    // is handed in by the tween, so the curve does not depend on where the transform was when the
    // jump was made.
    auto hop = [end, power, hops](const Vector3& origin, float fraction) {
        const float scaled = fraction * static_cast<float>(hops);
        // The progress inside the current hop, from 0 up to but not including 1. With 2 hops, a
        // fraction of 0.75 scales to 1.5, which is halfway through the second hop.
        float within = scaled - std::floor(scaled);
        // Past the end no new hop may begin: a fraction of 1.1 over 2 hops scales to 2.2 and would
        // lift the transform again at 0.2 of a third hop. At exactly 1 the floor already gives 0.
        if (fraction >= 1.0f) {
            within = 0.0f;
        }
        Vector3 point = origin + (end - origin) * fraction;
        // A parabola that is 0 at both ends of a hop and 1 in its middle, so `power` is the peak
        // height. With a power of 2, a quarter of the way in adds 2 * 4 * 0.25 * 0.75 = 1.5. The
        // rise is along y of the space in use, so a local jump rises along the parent's y axis.
        point.y += power * 4.0f * within * (1.0f - within);
        return point;
    };
    std::unique_ptr<CurveTween<Vector3>> core;
    if (local) {
        core = std::make_unique<CurveTween<Vector3>>([t] { return t->LocalPosition(); },
                                                     [t](const Vector3& v) { t->SetLocalPosition(v); }, hop,
                                                     seconds);
    } else {
        core = std::make_unique<CurveTween<Vector3>>(
            [t] { return t->Position(); }, [t](const Vector3& v) { t->SetPosition(v); }, hop, seconds);
    }
    core->snapping = snapping;
    // The sequence's ease already shapes the timeline; a second curve here would be compounded
    // with it.
    core->ease = Ease::Linear;
    Tween hopping = TweenSystem::AddOn(target, std::move(core));
    // The sequence is made in the target's own world because Append accepts only tweens of the
    // same system.
    Tween sequence = MakeSequence(target.GetWorld());
    // MakeSequence is given just a world, so the target is set here. Without it, Kill(transform)
    // would not find the jump by its sequence, and the nested tween cannot be killed through its
    // own handle.
    sequence.SetTarget(target);
    sequence.Append(hopping);
    return sequence;
}

// Reads and writes positions in one space and sets rotations in that same space, so a local path
// also turns relative to the parent.
Tween PathTweenOf(Transform& target, std::vector<Vector3> waypoints, float seconds, PathType type,
                  PathMode mode, int resolution, Color color, bool local) {
    Transform* t = &target;
    PathTween::Getter getter = local ? PathTween::Getter([t] { return t->LocalPosition(); })
                                     : PathTween::Getter([t] { return t->Position(); });
    PathTween::Setter setter = local ? PathTween::Setter([t](const Vector3& v) { t->SetLocalPosition(v); })
                                     : PathTween::Setter([t](const Vector3& v) { t->SetPosition(v); });
    PathTween::RotationSetter turn =
        local ? PathTween::RotationSetter([t](const Quaternion& q) { t->SetLocalRotation(q); })
              : PathTween::RotationSetter([t](const Quaternion& q) { t->SetRotation(q); });
    return TweenSystem::AddOn(target, std::make_unique<PathTween>(std::move(getter), std::move(setter),
                                                                  std::move(turn), std::move(waypoints),
                                                                  seconds, type, mode, resolution, color));
}

// The three local channels punches and shakes act on.
enum class Channel { Position, Rotation, Scale };

// Shared by punches and shakes. The curve receives the starting value and the fraction and returns
// the full value to write, not just the offset. `what` only fills in the warning.
Tween Offsetting(Transform& target, Channel channel, float seconds, CurveTween<Vector3>::Curve curve,
                 bool snapping, const char* what) {
    // Negative durations are turned down as well. The empty handle lets callers go on chaining
    // settings, which then do nothing.
    if (seconds <= 0.0f) {
        Log::Warning("a {} with a duration of 0 makes no tween", what);
        return {};
    }
    Transform* t = &target;
    CurveTween<Vector3>::Getter getter;
    CurveTween<Vector3>::Setter setter;
    // A new channel needs a case here, or the core would be given an empty getter and setter.
    switch (channel) {
    case Channel::Position:
        getter = [t] { return t->LocalPosition(); };
        setter = [t](const Vector3& v) { t->SetLocalPosition(v); };
        break;
    case Channel::Rotation:
        // Offsets are added to Euler angles, so each component of a punch or shake is in degrees
        // about its own axis.
        getter = [t] { return t->LocalEulerAngles(); };
        setter = [t](const Vector3& v) { t->SetLocalEulerAngles(v); };
        break;
    case Channel::Scale:
        getter = [t] { return t->LocalScale(); };
        setter = [t](const Vector3& v) { t->SetLocalScale(v); };
        break;
    }
    auto core = std::make_unique<CurveTween<Vector3>>(std::move(getter), std::move(setter), std::move(curve),
                                                      seconds);
    core->snapping = snapping;
    return TweenSystem::AddOn(target, std::move(core));
}

// Keeps only the parameters and works out the offset anew on each call, so the curve has no state
// to reset between loops.
CurveTween<Vector3>::Curve PunchCurve(const Vector3& punch, int vibrato, float elasticity) {
    return [punch, vibrato, elasticity](const Vector3& origin, float fraction) {
        return origin + PunchShake::PunchOffset(punch, vibrato, elasticity, fraction);
    };
}

// The points are generated once, when the shake is made, and then owned by the curve. Each
// evaluation reads the same set, so the value depends on nothing but the origin and the fraction.
CurveTween<Vector3>::Curve ShakeCurve(float seconds, const Vector3& strength, int vibrato, float randomness,
                                      bool fadeOut) {
    auto points = PunchShake::ShakePoints(strength, seconds, vibrato, randomness, fadeOut, false);
    return [points = std::move(points)](const Vector3& origin, float fraction) {
        return origin + PunchShake::ShakeOffset(points, fraction);
    };
}

} // namespace

Tween Move(Transform& target, const Vector3& end, float seconds, bool snapping) {
    return MoveTween(target, end, seconds, snapping, false);
}

Tween LocalMove(Transform& target, const Vector3& end, float seconds, bool snapping) {
    return MoveTween(target, end, seconds, snapping, true);
}

Tween Rotate(Transform& target, const Vector3& endEuler, float seconds, RotateMode mode) {
    return RotateTween(target, endEuler, seconds, mode, false);
}

Tween LocalRotate(Transform& target, const Vector3& endEuler, float seconds, RotateMode mode) {
    return RotateTween(target, endEuler, seconds, mode, true);
}

Tween Scale(Transform& target, const Vector3& end, float seconds) {
    return Direct<LocalScaleAccess>(target, end, seconds, false);
}

Tween Scale(Transform& target, float uniformEnd, float seconds) {
    return Scale(target, Vector3(uniformEnd), seconds);
}
Tween ScaleX(Transform& target, float end, float seconds) {
    return ScaleAxis(target, 0, end, seconds);
}
Tween ScaleY(Transform& target, float end, float seconds) {
    return ScaleAxis(target, 1, end, seconds);
}
Tween ScaleZ(Transform& target, float end, float seconds) {
    return ScaleAxis(target, 2, end, seconds);
}

Tween Jump(Transform& target, const Vector3& end, float power, int jumps, float seconds, bool snapping) {
    return JumpTween(target, end, power, jumps, seconds, snapping, false);
}

Tween LocalJump(Transform& target, const Vector3& end, float power, int jumps, float seconds, bool snapping) {
    return JumpTween(target, end, power, jumps, seconds, snapping, true);
}

// Builds a world rotation tween whose end depends on the rotation it starts from, so the zero
// vector passed as the end only fills the parameter.
Tween LookAt(Transform& target, const Vector3& worldPoint, float seconds, AxisConstraint constraint,
             const Vector3& up) {
    Transform* t = &target;
    auto core = std::make_unique<RotationTween>([t] { return t->Rotation(); },
                                                [t](const Quaternion& q) { t->SetRotation(q); },
                                                Vector3(0.0f), seconds, RotateMode::Fast);
    // The direction is taken from the transform's position at the time of this call, not at
    // creation, so a transform that has moved in between still aims properly. Both rotations are
    // brought to Euler angles so that components can be mixed: with constraint Y, a start of (10,
    // 20, 30) and a look of (5, 90, 0) give (10, 90, 30). None falls to the default and takes the
    // whole look rotation.
    core->endAtStart = [t, worldPoint, constraint, up](const Quaternion& start) {
        const Vector3 startEuler = Math::ToEuler(start);
        const Vector3 look = Math::ToEuler(Math::LookRotation(worldPoint - t->Position(), up));
        switch (constraint) {
        case AxisConstraint::X:
            return Vector3(look.x, startEuler.y, startEuler.z);
        case AxisConstraint::Y:
            return Vector3(startEuler.x, look.y, startEuler.z);
        case AxisConstraint::Z:
            return Vector3(startEuler.x, startEuler.y, look.z);
        default:
            return look;
        }
    };
    return TweenSystem::AddOn(target, std::move(core));
}

Tween Path(Transform& target, std::vector<Vector3> waypoints, float seconds, PathType type, PathMode mode,
           int resolution, Color color) {
    return PathTweenOf(target, std::move(waypoints), seconds, type, mode, resolution, color, false);
}

Tween LocalPath(Transform& target, std::vector<Vector3> waypoints, float seconds, PathType type,
                PathMode mode, int resolution, Color color) {
    return PathTweenOf(target, std::move(waypoints), seconds, type, mode, resolution, color, true);
}

// The curve can be built before Offsetting checks the duration, since a punch curve does not use
// the seconds.
Tween PunchPosition(Transform& target, const Vector3& punch, float seconds, int vibrato, float elasticity,
                    bool snapping) {
    return Offsetting(target, Channel::Position, seconds, PunchCurve(punch, vibrato, elasticity), snapping,
                      "position punch");
}

Tween PunchRotation(Transform& target, const Vector3& punch, float seconds, int vibrato, float elasticity) {
    return Offsetting(target, Channel::Rotation, seconds, PunchCurve(punch, vibrato, elasticity), false,
                      "rotation punch");
}

Tween PunchScale(Transform& target, const Vector3& punch, float seconds, int vibrato, float elasticity) {
    return Offsetting(target, Channel::Scale, seconds, PunchCurve(punch, vibrato, elasticity), false,
                      "scale punch");
}

Tween ShakePosition(Transform& target, float seconds, const Vector3& strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
    // Leaves before ShakeCurve runs, because the shake points are generated from the duration. The
    // empty curve is never called: Offsetting logs its warning and returns on the same condition.
    if (seconds <= 0.0f) {
        return Offsetting(target, Channel::Position, seconds, {}, snapping, "position shake");
    }
    return Offsetting(target, Channel::Position, seconds,
                      ShakeCurve(seconds, strength, vibrato, randomness, fadeOut), snapping,
                      "position shake");
}

Tween ShakeRotation(Transform& target, float seconds, const Vector3& strength, int vibrato, float randomness,
                    bool fadeOut) {
    // Goes to Offsetting only for the warning and the empty handle, without generating points.
    if (seconds <= 0.0f) {
        return Offsetting(target, Channel::Rotation, seconds, {}, false, "rotation shake");
    }
    return Offsetting(target, Channel::Rotation, seconds,
                      ShakeCurve(seconds, strength, vibrato, randomness, fadeOut), false, "rotation shake");
}

Tween ShakeScale(Transform& target, float seconds, const Vector3& strength, int vibrato, float randomness,
                 bool fadeOut) {
    // The test must match the one in Offsetting, or an empty curve would reach a core.
    if (seconds <= 0.0f) {
        return Offsetting(target, Channel::Scale, seconds, {}, false, "scale shake");
    }
    return Offsetting(target, Channel::Scale, seconds,
                      ShakeCurve(seconds, strength, vibrato, randomness, fadeOut), false, "scale shake");
}

// Searches the current world, which need not be the one the object lives in. Without a current
// world nothing is killed and the result is 0, the same as for no match.
int Kill(const Object& targetOrId, bool complete) {
    World* world = World::TryCurrent();
    return world != nullptr ? TweenSystem::Of(*world).Kill(targetOrId, complete) : 0;
}

} // namespace engine::Tweens
