#pragma once

#include "engine/core/DebugLines.h"

#include <vector>

namespace engine {

class World;

// The edges of every walkable polygon of `world`'s navigation mesh (cyan)
// and, for each agent with a path, the straight path it is following from
// its position through its next corners (magenta).
void AddNavDebugLines(World& world, std::vector<DebugLine>& lines);

namespace NavDebugColors {
inline constexpr Color Polygon{0.1f, 0.8f, 0.9f, 1.0f};
inline constexpr Color Path{1.0f, 0.2f, 0.9f, 1.0f};
} // namespace NavDebugColors

} // namespace engine
