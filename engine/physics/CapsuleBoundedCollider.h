#pragma once

#include "engine/core/Reflected.h"
#include "engine/physics/Collider.h"

namespace engine {

// What the capsule kinds of collider share: `height` metres end to end,
// hemispheres of `radius` metres, around `center` (local to the object).
// Each kind says along which axis it stands.
class CapsuleBoundedCollider : public Collider {
public:
    using Reflected = ReflectedClass<CapsuleBoundedCollider, Collider>;
    static void Describe(TypeBuilder<CapsuleBoundedCollider>& type);

    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value);
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);

    Vector3 ShapeCenter() const override { return center; }

protected:
    Vector3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
};

} // namespace engine
