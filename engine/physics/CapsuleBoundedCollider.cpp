/*
 * Describes the measures shared by capsule-like colliders and passes every setter change on
 * through ShapeChanged.
 */
#include "engine/physics/CapsuleBoundedCollider.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

void CapsuleBoundedCollider::Describe(TypeBuilder<CapsuleBoundedCollider>& type) {
    type.Field("isTrigger", &CapsuleBoundedCollider::isTrigger);
    type.Field("center", &CapsuleBoundedCollider::center);
    // The minimum belongs to the field's description; SetRadius stores its value as given.
    type.Field("radius", &CapsuleBoundedCollider::radius).minimum = 0.0;
    type.Field("height", &CapsuleBoundedCollider::height).minimum = 0.0;
}

void CapsuleBoundedCollider::SetCenter(const Vector3& value) {
    // Stored before the notice, so a shape made during ShapeChanged would already use the new
    // center.
    center = value;
    ShapeChanged();
}

void CapsuleBoundedCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void CapsuleBoundedCollider::SetHeight(float value) {
    height = value;
    ShapeChanged();
}

} // namespace engine
