/*
 * Joins a collider to the physics system while it is enabled and reports shape changes in between.
 * A null entry means physics holds no record, so changes need no report and destruction is
 * allowed.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

Collider::~Collider() {
    ENGINE_ASSERT(entry == nullptr, "a collider left the world without leaving physics");
}

void Collider::SetIsTrigger(bool value) {
    // Setting the same value again doesn't mark the collider as changed.
    if (isTrigger != value) {
        isTrigger = value;
        ShapeChanged();
    }
}

Rigidbody* Collider::AttachedRigidbody() const {
    return PhysicsSystem::BodyOf(*this);
}

void Collider::OnEnable() {
    PhysicsSystem::Of(GetWorld()).AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsSystem* physics = GetWorld().FindSystem<PhysicsSystem>()) {
        physics->RemoveCollider(*this);
    }
}

void Collider::ShapeChanged() {
    if (entry != nullptr) {
        PhysicsSystem::Of(GetWorld()).MarkChanged(*this);
    }
}

} // namespace engine
