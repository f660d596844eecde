/*
 * Describes a box collider's fields and turns its size into a Bullet shape, reporting each change
 * made through a setter.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/core/TypeBuilder.h"

#include "engine/physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace engine {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Field("isTrigger", &BoxCollider::isTrigger);
    type.Field("center", &BoxCollider::center);
    type.Field("size", &BoxCollider::size);
}

void BoxCollider::SetCenter(const Vector3& value) {
    center = value;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& value) {
    size = value;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& scale, bool) const {
    // Bullet takes half extents, and abs keeps them positive under a mirroring scale: size (2, 1,
    // 4) with scale (-1, 1, 0.5) gives (1, 0.5, 1).
    return std::make_unique<btBoxShape>(BulletMath::ToBullet(glm::abs(size * scale) * 0.5f));
}

} // namespace engine
