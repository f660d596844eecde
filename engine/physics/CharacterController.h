#pragma once

#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"

namespace engine {

// The upright capsule of a walking character: `height` metres end to end
// along the object's Y axis, `radius` metres, around `center`. A kind of
// collider of its own (not a capsule collider), so tools that collect a
// character's body parts can leave it out.
class CharacterController : public Collider {
public:
    using Reflected = ReflectedClass<CharacterController, Collider>;
    static void Describe(TypeBuilder<CharacterController>& type);

    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value);
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);

    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale, bool forBody) const override;
    Vector3 ShapeCenter() const override { return center; }

private:
    Vector3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
};

} // namespace engine
