#pragma once

#include "engine/physics/CapsuleBoundedCollider.h"

namespace engine {

// The upright capsule of a walking character, along the object's Y axis. A
// kind of collider of its own (not a capsule collider), so tools that
// collect a character's body parts can leave it out.
class CharacterController : public CapsuleBoundedCollider {
public:
    using Reflected = ReflectedClass<CharacterController, CapsuleBoundedCollider>;
    static void Describe(TypeBuilder<CharacterController>&) {}

    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale, bool forBody) const override;
};

} // namespace engine
