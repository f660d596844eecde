/*
 * Keeps a box as two separate parts: MakeShape builds the extents around the origin, and
 * ShapeCenter reports the offset, which the shape itself does not contain.
 */
#pragma once

#include "engine/core/Reflected.h"
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (metres, along the object's axes) around `center`.
class BoxCollider : public Collider {
public:
    using Reflected = ReflectedClass<BoxCollider, Collider>;
    static void Describe(TypeBuilder<BoxCollider>& type);

    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value);
    const Vector3& Size() const { return size; }
    void SetSize(const Vector3& value);

    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale, bool forBody) const override;
    Vector3 ShapeCenter() const override { return center; }

private:
    Vector3 center{0.0f};
    // Full edge lengths before the object's scale; the default makes half extents of 0.5.
    Vector3 size{1.0f};
};

} // namespace engine
