#pragma once

#include "engine/core/Math.h"

#include <memory>

class btCollisionShape;

namespace engine {

// A capsule of total `height` (end to end) and `radius` along axis 0 (X),
// 1 (Y) or 2 (Z) of an object scaled by `scale`: the height scales with that
// axis, the radius with the larger of the other two.
std::unique_ptr<btCollisionShape> MakeCapsuleShape(float radius, float height, int direction,
                                                   const Vector3& scale);

} // namespace engine
