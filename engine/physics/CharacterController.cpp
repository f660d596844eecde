/*
 * Builds the character's shape from the inherited radius and height, always along Y, whatever the
 * body flag says.
 */
#include "engine/physics/CharacterController.h"

#include "engine/physics/CapsuleShape.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace engine {

std::unique_ptr<btCollisionShape> CharacterController::MakeShape(const Vector3& scale, bool) const {
    return MakeCapsuleShape(radius, height, 1, scale);
}

} // namespace engine
