#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Reflected.h"
#include "engine/core/RegistrationList.h"
#include "engine/physics/PhysicsEntryPointer.h"

namespace engine {

// How AddForce treats its vector.
enum class ForceMode {
    // Newtons, integrated over the next step.
    Force,
    // Metres per second squared whatever the mass, over the next step.
    Acceleration,
    // Newton seconds, at once.
    Impulse,
    // Metres per second: the velocity changes by exactly the vector, whatever the mass.
    VelocityChange,
};

// Axes along which, or about which, a body does not move.
enum RigidbodyConstraints : int {
    FreezeNone = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

// One Bullet body moving its scene object. Its shape is the colliders on its
// object and on descendants without a body of their own. Dynamic bodies are
// moved by the simulation and write their pose back after each step; a
// kinematic body follows its transform. Moving a dynamic body's transform
// from code teleports it at the next step, keeping its velocities.
// Values set before the body joins the physics world apply when it joins.
class Rigidbody : public Behaviour {
public:
    using Reflected = ReflectedClass<Rigidbody, Behaviour>;
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;
    static void Describe(TypeBuilder<Rigidbody>& type);

    // Kilograms (> 0).
    float Mass() const { return mass; }
    void SetMass(float kilograms);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    bool IsKinematic() const { return isKinematic; }
    // A kinematic body is moved only by its transform and pushes dynamic ones.
    void SetIsKinematic(bool value);

    // Metres per second, world space.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& value);
    // Radians per second about world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& value);

    int Constraints() const { return constraints; }
    void SetConstraints(int flags);
    // Freezes (or frees) rotation about all three axes.
    void SetFreezeRotation(bool freeze);

    // Whether the simulation has put the body to rest.
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // At the centre of mass, world space.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    // Pushes the settings into the Bullet body, if it has one.
    void Apply();

    float mass = 1.0f;
    // Linear and angular damping per second (0 = none).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    // A fast body (a throw) sweeps its motion each step, so it cannot pass through a thin wall between two steps.
    bool continuousCollision = false;
    int constraints = FreezeNone;
    // Velocities set while the body is not in the physics world.
    Vector3 velocity{0.0f};
    Vector3 angularVelocity{0.0f};
    // The physics system's record while the body is enabled, and its place in the system's list.
    PhysicsEntryPointer<BodyEntry> entry;
    Registration registration;
};

} // namespace engine
