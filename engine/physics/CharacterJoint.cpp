/*
 * Ties a character joint's enabled life to the physics system, which is handed the joint on enable
 * and asked to drop it on disable. The entry pointer is the shared state: while it is set, a new
 * connected body must be reported to the system, and it must be null again before the joint is
 * destroyed.
 */
#include "engine/physics/CharacterJoint.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Copies the settings only: entry and registration start empty, so the copy is unknown to physics
// until it is enabled itself.
CharacterJoint::CharacterJoint(const CharacterJoint& other)
    : Behaviour(other), connectedBody(other.connectedBody), anchor(other.anchor), axis(other.axis),
      swingAxis(other.swingAxis), lowTwistLimit(other.lowTwistLimit), highTwistLimit(other.highTwistLimit),
      swing1Limit(other.swing1Limit), swing2Limit(other.swing2Limit) {}

CharacterJoint::~CharacterJoint() {
    ENGINE_ASSERT(entry == nullptr, "a joint left the world without leaving physics");
}

void CharacterJoint::Describe(TypeBuilder<CharacterJoint>& type) {
    type.Field("connectedBody", &CharacterJoint::connectedBody);
    type.Field("anchor", &CharacterJoint::anchor);
    type.Field("axis", &CharacterJoint::axis);
    type.Field("swingAxis", &CharacterJoint::swingAxis);
    type.Field("lowTwistLimit", &CharacterJoint::lowTwistLimit);
    type.Field("highTwistLimit", &CharacterJoint::highTwistLimit);
    type.Field("swing1Limit", &CharacterJoint::swing1Limit).minimum = 0.0;
    type.Field("swing2Limit", &CharacterJoint::swing2Limit).minimum = 0.0;
}

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
    connectedBody = body;
    // Without an entry, storing the body is enough.
    if (entry != nullptr) {
        PhysicsSystem::Of(GetWorld()).MarkChanged(*this);
    }
}

void CharacterJoint::OnEnable() {
    PhysicsSystem::Of(GetWorld()).AddJoint(*this);
}

void CharacterJoint::OnDisable() {
    // Looked up by pointer because the world may have no physics system at this point; then there
    // is nothing to leave.
    if (PhysicsSystem* physics = GetWorld().FindSystem<PhysicsSystem>()) {
        physics->RemoveJoint(*this);
    }
}

} // namespace engine
