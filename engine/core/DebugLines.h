#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class World;

// A segment in world space that a module wants drawn over the frame (a
// collider's outline, a navigation polygon's edge, an agent's path).
struct DebugLine {
    Vector3 from{0.0f};
    Vector3 to{0.0f};
    Color color;
};

// Adds what one module wants drawn for `world` to `lines`. Sources are
// called only while their drawing is switched on, so they may be slow.
using DebugLineSource = std::function<void(World& world, std::vector<DebugLine>& lines)>;

// The segment's two ends in screen pixels (origin top left, y down) for a
// camera whose world-to-clip matrix is `viewProjection`, cut where it passes
// behind the camera; nothing when it lies wholly behind it.
std::optional<std::pair<Vector2, Vector2>> ProjectToScreen(const Matrix4& viewProjection,
                                                           const DebugLine& line, Vector2 screenSize);

} // namespace engine
