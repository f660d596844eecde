#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Reflected.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

// One body part of a ragdoll: its collider (always there), and its rigid
// body and character joint where it has them. Stored with the character's
// template.
class RagdollData {
public:
    RagdollData() = default;
    RagdollData(engine::Collider* collider, engine::Rigidbody* rigidbody, engine::CharacterJoint* joint)
        : Collider(collider), Rigidbody(rigidbody), Joint(joint) {}
    static void Describe(engine::TypeBuilder<RagdollData>& type);

    // Collider on; the body (if any) stopped, then dynamic.
    void EnableRagdoll();
    // Collider off; the body (if any) kinematic.
    void DisableRagdoll();
    // Copies the shape of `other` when it is exactly a box, capsule or sphere
    // collider and this record's collider is of the same kind; otherwise nothing.
    void CopyColliderValuesFrom(engine::Collider& other);

    engine::Ref<engine::Collider> Collider;
    engine::Ref<engine::Rigidbody> Rigidbody;
    engine::Ref<engine::CharacterJoint> Joint;
};
