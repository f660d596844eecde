#pragma once

#include "engine/core/DebugLines.h"

#include <vector>

namespace engine {

class World;

// The outline of every collision shape in `world`'s physics world, coloured
// by what it is: triggers yellow, static colliders grey, kinematic bodies
// blue, awake bodies green, sleeping bodies dark green.
void AddPhysicsDebugLines(World& world, std::vector<DebugLine>& lines);

namespace PhysicsDebugColors {
inline constexpr Color Trigger{1.0f, 0.85f, 0.1f, 1.0f};
inline constexpr Color Static{0.6f, 0.6f, 0.6f, 1.0f};
inline constexpr Color Kinematic{0.3f, 0.5f, 1.0f, 1.0f};
inline constexpr Color Awake{0.2f, 1.0f, 0.3f, 1.0f};
inline constexpr Color Sleeping{0.1f, 0.45f, 0.15f, 1.0f};
} // namespace PhysicsDebugColors

} // namespace engine
