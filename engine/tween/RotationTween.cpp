/*
 * Turns a target from a start rotation by one of four rotate modes. The start is captured once, by
 * MakeFrom or else by Startup, and Prepare then derives the shortest turn from it. Apply computes
 * each rotation afresh from that start, so later loops and passes only raise the distance
 * travelled.
 */
#include "engine/tween/RotationTween.h"

#include <cmath>

namespace engine {

RotationTween::RotationTween(Getter getter, Setter setter, const Vector3& endEuler, float seconds,
                             RotateMode mode)
    : getter(std::move(getter)), setter(std::move(setter)), endEuler(endEuler), mode(mode) {
    duration = seconds;
}

// Needs startRotation to be set, and runs again whenever that changes.
void RotationTween::Prepare() {
    if (endAtStart) {
        endEuler = endAtStart(startRotation);
    }
    Quaternion turn = glm::inverse(startRotation) * Math::FromEuler(endEuler);
    // The short way round.
    if (turn.w < 0.0f) {
        // A quaternion and its negative are the same rotation, but a negative w means more than
        // half a turn: 270 degrees becomes 90 the other way.
        turn = -turn;
    }
    const Vector3 axis(turn.x, turn.y, turn.z);
    const float sine = glm::length(axis);
    turnRadians = 2.0f * std::atan2(sine, turn.w);
    // With next to no turn the axis cannot be normalised, so a fixed one stands in.
    turnAxis = sine > 1e-7f ? axis / sine : Vector3(0.0f, 1.0f, 0.0f);
}

bool RotationTween::MakeFrom() {
    startRotation = getter();
    startEuler = Math::ToEuler(startRotation);
    startKnown = true;
    reversed = true;
    Prepare();
    // Puts the target at the far end at once, before the first step.
    setter(ValueAt(1.0f));
    return true;
}

bool RotationTween::MakeFrom(const std::any& value) {
    const Vector3* euler = std::any_cast<Vector3>(&value);
    // Anything but Euler angles is refused before any state changes.
    if (euler == nullptr) {
        return false;
    }
    startEuler = *euler;
    startRotation = Math::FromEuler(*euler);
    startKnown = true;
    Prepare();
    setter(startRotation);
    return true;
}

void RotationTween::Startup() {
    if (!startKnown) {
        startRotation = getter();
        startEuler = Math::ToEuler(startRotation);
        Prepare();
    }
}

Quaternion RotationTween::ValueAt(float along) const {
    switch (mode) {
    case RotateMode::FastBeyond360:
        return Math::FromEuler(startEuler + (endEuler - startEuler) * along);
    case RotateMode::WorldAxisAdd:
        // Multiplying on the left turns about the world axes, on the right about the target's own.
        return glm::normalize(Math::FromEuler(endEuler * along) * startRotation);
    case RotateMode::LocalAxisAdd:
        return glm::normalize(startRotation * Math::FromEuler(endEuler * along));
    case RotateMode::Fast:
    default:
        return glm::normalize(startRotation * glm::angleAxis(turnRadians * along, turnAxis));
    }
}

void RotationTween::Apply(double, double to, bool) {
    const LoopPoint point = At(to);
    // May exceed 1: a 90 degree turn, half way through with one increment, stands at 1.5, or 135
    // degrees.
    const float along = LoopFraction(point) + static_cast<float>(IncrementsAt(point) + continuedPasses);
    setter(ValueAt(reversed ? 1.0f - along : along));
}

} // namespace engine
