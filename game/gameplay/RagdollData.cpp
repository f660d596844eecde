/*
 * Switches one body part between passive and physical, and copies collider shapes between parts of
 * the same kind. The collider and the optional body change together, so a part that falls can also
 * collide.
 */
#include "game/gameplay/RagdollData.h"
#include "engine/core/TypeBuilder.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

#include <typeinfo>

using namespace engine;

void RagdollData::Describe(TypeBuilder<RagdollData>& type) {
    type.Field("Collider", &RagdollData::Collider);
    type.Field("Rigidbody", &RagdollData::Rigidbody);
    type.Field("Joint", &RagdollData::Joint);
}

void RagdollData::EnableRagdoll() {
    // The collider is used without a check, so a record must have one before either switch is
    // called.
    Collider->SetEnabled(true);
    if (Rigidbody) {
        // Clears leftover linear velocity before the body turns dynamic, so the part starts its
        // fall from rest.
        Rigidbody->SetVelocity(Vector3{0.0f});
        Rigidbody->SetIsKinematic(false);
    }
}

void RagdollData::DisableRagdoll() {
    Collider->SetEnabled(false);
    if (Rigidbody) {
        Rigidbody->SetIsKinematic(true);
    }
}

namespace {
// `collider` as exactly a T (not a kind derived from it), or nullptr.
template <typename T> T* Exactly(engine::Collider* collider) {
    // The null test must come first, as typeid on a dereferenced null pointer throws; equal type
    // ids then make the static_cast valid.
    return collider != nullptr && typeid(*collider) == typeid(T) ? static_cast<T*>(collider) : nullptr;
}
} // namespace

void RagdollData::CopyColliderValuesFrom(engine::Collider& other) {
    engine::Collider* own = Collider.Get();
    if (const auto* box = Exactly<BoxCollider>(&other)) {
        // An unset or different collider yields nullptr here: a box copied onto a sphere leaves
        // the sphere as it was.
        if (auto* target = Exactly<BoxCollider>(own)) {
            target->SetCenter(box->Center());
            target->SetSize(box->Size());
        }
    } else if (const auto* capsule = Exactly<CapsuleCollider>(&other)) {
        if (auto* target = Exactly<CapsuleCollider>(own)) {
            target->SetCenter(capsule->Center());
            target->SetHeight(capsule->Height());
            target->SetDirection(capsule->Direction());
            target->SetRadius(capsule->Radius());
        }
    } else if (const auto* sphere = Exactly<SphereCollider>(&other)) {
        if (auto* target = Exactly<SphereCollider>(own)) {
            target->SetCenter(sphere->Center());
            target->SetRadius(sphere->Radius());
        }
    }
}
