/*
 * Adds a choice of axis to the shared capsule dimensions; MakeShape builds the collision shape for
 * a given object scale.
 */
#pragma once

#include "engine/physics/CapsuleBoundedCollider.h"

namespace engine {

// A capsule standing along `direction` (0 = X, 1 = Y, 2 = Z).
class CapsuleCollider : public CapsuleBoundedCollider {
public:
    using Reflected = ReflectedClass<CapsuleCollider, CapsuleBoundedCollider>;
    static void Describe(TypeBuilder<CapsuleCollider>& type);

    int Direction() const { return direction; }
    void SetDirection(int axis);

    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale, bool forBody) const override;

private:
    // Y by default, so a new capsule stands upright in its object's space.
    int direction = 1;
};

} // namespace engine
