#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenPath.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {

// Moves a position along waypoints from where the target is when the tween
// starts, and (path modes other than Ignore) turns it along the way. Its
// change, which incremental loops add, is the path's end less its start.
class PathTween final : public TweenCore {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;
    using RotationSetter = std::function<void(const Quaternion&)>;

    PathTween(Getter getter, Setter setter, RotationSetter rotationSetter, std::vector<Vector3> waypoints,
              float seconds, PathType type, PathMode mode, int resolution, Color color);

    // The colour the debug overlay draws the path in.
    const Color& PathColor() const { return color; }
    // The path once the tween has started.
    const std::optional<TweenPath>& Path() const { return path; }

protected:
    void Startup() override;
    void ReadStartAgain() override;
    void Apply(double from, double to, bool fire) override;

private:
    Getter getter;
    Setter setter;
    RotationSetter rotationSetter;
    std::vector<Vector3> waypoints;
    PathType type;
    PathMode mode;
    int resolution;
    Color color;
    std::optional<TweenPath> path;
    // Added to the path's points: incremental loops and passes go on from its end.
    Vector3 shift{0.0f};
};

} // namespace engine
