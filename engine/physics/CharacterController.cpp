#include "engine/physics/CharacterController.h"

#include "engine/physics/CapsuleShape.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace engine {

void CharacterController::Describe(TypeBuilder<CharacterController>& type) {
    type.Field("isTrigger", &CharacterController::isTrigger);
    type.Field("center", &CharacterController::center);
    type.Field("radius", &CharacterController::radius).minimum = 0.0;
    type.Field("height", &CharacterController::height).minimum = 0.0;
}

void CharacterController::SetCenter(const Vector3& value) {
    center = value;
    ShapeChanged();
}

void CharacterController::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void CharacterController::SetHeight(float value) {
    height = value;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CharacterController::MakeShape(const Vector3& scale, bool) const {
    return MakeCapsuleShape(radius, height, 1, scale);
}

} // namespace engine
