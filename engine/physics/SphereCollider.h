#pragma once

#include "engine/core/Reflected.h"
#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` metres around `center`; scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    using Reflected = ReflectedClass<SphereCollider, Collider>;
    static void Describe(TypeBuilder<SphereCollider>& type);

    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value);
    float Radius() const { return radius; }
    void SetRadius(float value);

    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale, bool forBody) const override;
    Vector3 ShapeCenter() const override { return center; }

private:
    Vector3 center{0.0f};
    float radius = 0.5f;
};

} // namespace engine
