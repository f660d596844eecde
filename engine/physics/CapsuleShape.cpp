/*
 * Turns a capsule's end-to-end size and its object's scale into the Bullet capsule class for the
 * chosen axis.
 */
#include "engine/physics/CapsuleShape.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <algorithm>

namespace engine {

std::unique_ptr<btCollisionShape> MakeCapsuleShape(float radius, float height, int direction,
                                                   const Vector3& scale) {
    const Vector3 magnitude = glm::abs(scale);
    // Clamped because the axis also indexes the scale below.
    const int axis = std::clamp(direction, 0, 2);
    // Radius 0.5, height 2, axis 1 and scale (1, 2, 3) give radius 1.5 and 4 - 3 = 1 between
    // centres; scale (3, 1, 1) would give -1, held at 0, a sphere.
    const float across = std::max(magnitude[(axis + 1) % 3], magnitude[(axis + 2) % 3]);
    const float scaledRadius = radius * across;
    // Bullet's height is the distance between the two sphere centres.
    const float between = std::max(0.0f, height * magnitude[axis] - 2.0f * scaledRadius);
    switch (axis) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(scaledRadius, between);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(scaledRadius, between);
    default:
        return std::make_unique<btCapsuleShape>(scaledRadius, between);
    }
}

} // namespace engine
