#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/RegistrationList.h"
#include "engine/physics/PhysicsEntryPointer.h"

#include <cstdint>
#include <memory>

class btCollisionShape;

namespace engine {

class PhysicsSystem;
class Rigidbody;

// A shape on a scene object. Colliders on an object with a body, or on its
// descendants without a body of their own, move with that body (a compound);
// colliders with no body above them are static. A trigger detects overlaps
// without a physical response. The enabled flag, the trigger flag and the
// shape values may change at any time; they take effect at the next step.
class Collider : public Behaviour {
public:
    using Reflected = ReflectedClass<Collider, Behaviour>;
    Collider() = default;
    // Copies the designer values only; the copy joins physics when enabled.
    Collider(const Collider& other) : Behaviour(other), isTrigger(other.isTrigger) {}
    ~Collider() override;

    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);
    // The body this collider moves with (as of the last physics step), or
    // nullptr for a static collider or one that is not in the physics world.
    Rigidbody* AttachedRigidbody() const;

    // The Bullet shape in the object's own space, centre included as the
    // caller places it, scaled by `scale` (the object's world scale). May
    // return nullptr when the collider cannot be a shape of this kind of body.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale, bool forBody) const = 0;
    // The shape's centre in the object's own space (unscaled).
    virtual Vector3 ShapeCenter() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    // The order this collider joined physics in; contacts and queries are
    // ordered by it. 0 before it first joined.
    std::uint64_t Sequence() const { return sequence; }

protected:
    // Shape setters call this so the change reaches Bullet at the next step.
    void ShapeChanged();
    bool isTrigger = false;

private:
    friend class PhysicsSystem;
    // The physics system's record while the collider is enabled, and its place in the system's list.
    PhysicsEntryPointer<ColliderEntry> entry;
    Registration registration;
    std::uint64_t sequence = 0;
};

} // namespace engine
