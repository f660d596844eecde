/*
 * Adds the choice of axis to the shared capsule measures and leaves building the shape to
 * MakeCapsuleShape.
 */
#include "engine/physics/CapsuleCollider.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/Assert.h"
#include "engine/physics/CapsuleShape.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace engine {

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
    // Held by reference, so the limits below land on the registered field and not on a copy.
    FieldInfo& axis = type.Field("direction", &CapsuleCollider::direction);
    axis.minimum = 0.0;
    axis.maximum = 2.0;
}

void CapsuleCollider::SetDirection(int axis) {
    ENGINE_ASSERT(axis >= 0 && axis <= 2, "a capsule's direction is 0 (X), 1 (Y) or 2 (Z)");
    direction = axis;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vector3& scale, bool) const {
    // The scale goes on unapplied, together with the unscaled radius and height.
    return MakeCapsuleShape(radius, height, direction, scale);
}

} // namespace engine
