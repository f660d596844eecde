/*
 * Describes a sphere collider's fields and builds its Bullet shape; its setters store the value
 * first and then report it through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"
#include "engine/core/TypeBuilder.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    type.Field("isTrigger", &SphereCollider::isTrigger);
    type.Field("center", &SphereCollider::center);
    type.Field("radius", &SphereCollider::radius).minimum = 0.0;
}

void SphereCollider::SetCenter(const Vector3& value) {
    center = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& scale, bool) const {
    // A mirrored (negative) scale must not give a negative radius: radius 0.5 at scale (-3, 1, 2)
    // becomes 1.5. The centre is not part of the shape; ShapeCenter supplies it.
    const Vector3 magnitude = glm::abs(scale);
    return std::make_unique<btSphereShape>(radius * std::max({magnitude.x, magnitude.y, magnitude.z}));
}

} // namespace engine
