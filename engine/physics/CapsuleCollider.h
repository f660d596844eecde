#pragma once

#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center`: `height` metres end to end along `direction`
// (0 = X, 1 = Y, 2 = Z), with hemispheres of `radius` metres.
class CapsuleCollider : public Collider {
public:
    using Reflected = ReflectedClass<CapsuleCollider, Collider>;
    static void Describe(TypeBuilder<CapsuleCollider>& type);

    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value);
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    int Direction() const { return direction; }
    void SetDirection(int axis);

    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale, bool forBody) const override;
    Vector3 ShapeCenter() const override { return center; }

private:
    Vector3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

} // namespace engine
