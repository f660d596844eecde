/*
 * Keeps a body's settings in the component and passes changes on to its Bullet body. The entry
 * decides where values live: while it is null, velocities rest in the fields; once the body has
 * joined physics, they are read from and written to Bullet. Setters of mass, gravity, kinematic
 * state and constraints store first and then call Apply, which has the physics system refresh the
 * whole body.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

using BulletMath::FromBullet;
using BulletMath::ToBullet;

// Leaves out the entry and the registration, so a copy starts outside physics. The velocities
// copied are the stored fields, not what the other's Bullet body is doing.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other), mass(other.mass), drag(other.drag), angularDrag(other.angularDrag),
      useGravity(other.useGravity), isKinematic(other.isKinematic), continuousCollision(other.continuousCollision),
      constraints(other.constraints),
      velocity(other.velocity), angularVelocity(other.angularVelocity) {}

Rigidbody::~Rigidbody() {
    ENGINE_ASSERT(entry == nullptr, "a body left the world without leaving physics");
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
    // Mass must stay above zero: AddForce divides by it, and Bullet takes a zero mass as static.
    type.Field("mass", &Rigidbody::mass).minimum = 1e-6;
    type.Field("drag", &Rigidbody::drag).minimum = 0.0;
    type.Field("angularDrag", &Rigidbody::angularDrag).minimum = 0.0;
    type.Field("useGravity", &Rigidbody::useGravity);
    type.Field("isKinematic", &Rigidbody::isKinematic);
    type.Field("continuousCollision", &Rigidbody::continuousCollision);
    FieldInfo& frozen = type.Field("constraints", &Rigidbody::constraints);
    frozen.minimum = 0.0;
    frozen.maximum = FreezeAll;
}

void Rigidbody::SetMass(float kilograms) {
    ENGINE_ASSERT(kilograms > 0.0f, "a body's mass must be positive");
    mass = kilograms;
    Apply();
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    Apply();
}

void Rigidbody::SetIsKinematic(bool value) {
    // Refreshing a dynamic body wakes it, so setting the value it already has is ignored.
    if (isKinematic != value) {
        isKinematic = value;
        Apply();
    }
}

void Rigidbody::SetConstraints(int flags) {
    // Drops bits that name no axis: 131 & 126 leaves 2, FreezePositionX.
    constraints = flags & FreezeAll;
    Apply();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    // Position bits are kept: 2 becomes 114 when rotation is frozen and 2 again when freed.
    SetConstraints(freeze ? constraints | FreezeRotation : constraints & ~FreezeRotation);
}

Vector3 Rigidbody::Velocity() const {
    return entry != nullptr ? FromBullet(entry->body->getLinearVelocity()) : velocity;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    if (entry == nullptr) {
        velocity = value;
        return;
    }
    entry->body->setLinearVelocity(ToBullet(value));
    // Setting zero does not wake a sleeping body, which is at rest anyway.
    if (value != Vector3{0.0f}) {
        entry->body->activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    return entry != nullptr ? FromBullet(entry->body->getAngularVelocity()) : angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (entry == nullptr) {
        angularVelocity = value;
        return;
    }
    entry->body->setAngularVelocity(ToBullet(value));
    if (value != Vector3{0.0f}) {
        entry->body->activate(true);
    }
}

bool Rigidbody::IsSleeping() const {
    return entry != nullptr && entry->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (entry != nullptr) {
        entry->body->activate(true);
    }
}

void Rigidbody::Sleep() {
    if (entry != nullptr && !isKinematic) {
        // Cleared so that the body does not resume its old motion when something wakes it.
        entry->body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        entry->body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        entry->body->setActivationState(ISLAND_SLEEPING);
    }
}

// For a body of 2 kg, an impulse of 10 adds 5 metres per second and a velocity change of 10 adds
// 10. An acceleration of 10 becomes a force of 20, which Bullet integrates over the step.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic) {
        return;
    }
    if (entry == nullptr) {
        // Outside the world only instant changes can be kept.
        if (mode == ForceMode::VelocityChange) {
            velocity += force;
        } else if (mode == ForceMode::Impulse) {
            velocity += force / mass;
        }
        return;
    }
    btRigidBody& body = *entry->body;
    switch (mode) {
    case ForceMode::Force:
        body.applyCentralForce(ToBullet(force));
        break;
    case ForceMode::Acceleration:
        body.applyCentralForce(ToBullet(force * mass));
        break;
    case ForceMode::Impulse:
        body.applyCentralImpulse(ToBullet(force));
        break;
    case ForceMode::VelocityChange:
        body.setLinearVelocity(body.getLinearVelocity() + ToBullet(force));
        break;
    }
    // Bullet does not integrate a sleeping body, so without this the push would have no effect.
    body.activate(true);
}

void Rigidbody::OnEnable() {
    PhysicsSystem::Of(GetWorld()).AddBody(*this);
}

void Rigidbody::OnDisable() {
    // With no physics system in the world there is nothing to leave.
    if (PhysicsSystem* physics = GetWorld().FindSystem<PhysicsSystem>()) {
        physics->RemoveBody(*this);
    }
}

void Rigidbody::Apply() {
    // Outside physics the fields alone hold the change; ApplyBodySettings reads them from the
    // component.
    if (entry != nullptr) {
        PhysicsSystem::Of(GetWorld()).Refresh(*this);
    }
}

} // namespace engine
