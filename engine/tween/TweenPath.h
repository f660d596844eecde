#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenEnums.h"

#include <vector>

namespace engine {

// The curve of a path tween, measured by length so that the target moves
// along it at an even pace. Built from the start point and the waypoints.
class TweenPath {
public:
    // Catmull-Rom and Bézier segments are sampled `resolution` times each.
    // Cubic Bézier waypoints come in threes per segment: first control
    // point, second control point, end point; other counts fall back to
    // linear (logged).
    TweenPath(const Vector3& start, const std::vector<Vector3>& waypoints, PathType type, int resolution);

    // The point at `fraction` of the path's length (clamped to [0, 1]).
    Vector3 PointAt(float fraction) const;
    float Length() const { return lengths.empty() ? 0.0f : lengths.back(); }

private:
    std::vector<Vector3> samples;
    // Distance along the path at each sample.
    std::vector<float> lengths;
};

} // namespace engine
