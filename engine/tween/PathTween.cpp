/*
 * Samples a path and passes the point, and in most modes a facing, to the target's setters.
 * Startup builds the path from the target's current position, and must come before ReadStartAgain
 * and Apply, which both dereference it. Each Apply works from `to` alone, so positions do not
 * build up errors from step to step.
 */
#include "engine/tween/PathTween.h"

#include <cmath>

namespace engine {

PathTween::PathTween(Getter getter, Setter setter, RotationSetter rotationSetter,
                     std::vector<Vector3> waypoints, float seconds, PathType type, PathMode mode,
                     int resolution, Color color)
    : getter(std::move(getter)), setter(std::move(setter)), rotationSetter(std::move(rotationSetter)),
      waypoints(std::move(waypoints)), type(type), mode(mode), resolution(resolution), color(color) {
    duration = seconds;
}

void PathTween::Startup() {
    path.emplace(getter(), waypoints, type, resolution);
}

void PathTween::ReadStartAgain() {
    // A path from x = 0 to 5 whose target now stands at 5 gets a shift of 5 and runs on to 10.
    shift = getter() - path->PointAt(0.0f);
}

void PathTween::Apply(double, double to, bool) {
    const LoopPoint at = At(to);
    const float fraction = LoopFraction(at);
    const Vector3 point = path->PointAt(fraction);
    Vector3 offset = shift;
    if (const int increments = IncrementsAt(at); increments != 0) {
        offset += (path->PointAt(1.0f) - path->PointAt(0.0f)) * static_cast<float>(increments);
    }
    setter(point + offset);
    if (mode == PathMode::Ignore || !rotationSetter) {
        return;
    }
    // Look a little ahead along the path (behind it at the very end).
    constexpr float lookAhead = 0.001f;
    // The shift is left out because it would cancel in the difference.
    Vector3 direction = fraction + lookAhead <= 1.0f ? path->PointAt(fraction + lookAhead) - point
                                                     : point - path->PointAt(fraction - lookAhead);
    if (mode == PathMode::TopDown2D) {
        direction.y = 0.0f;
    }
    // Coinciding points give no direction to face, so the target keeps its last rotation.
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    if (mode == PathMode::Sidescroller2D) {
        // Turns the X axis onto the direction: straight up, (0, 1), gives 90 degrees.
        const float angle = glm::degrees(std::atan2(direction.y, direction.x));
        rotationSetter(Math::AngleAxis(angle, Vector3(0.0f, 0.0f, 1.0f)));
        return;
    }
    rotationSetter(Math::LookRotation(direction, Math::Up()));
}

} // namespace engine
