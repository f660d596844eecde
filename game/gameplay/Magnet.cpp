/*
 * Applies a magnet's force to nearby bodies. Each physics step, FixedUpdate gathers the colliders
 * within outerRadius that pass the filter and hands them one by one to attractOrRepel, which works
 * out direction and strength. Start limits the field to marked items before the steps begin.
 */
#include "game/gameplay/Magnet.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/frame/GameConsts.h"
#include "game/gameplay/InteractableItem.h"

#include <cmath>
#include <cstdint>

using namespace engine;

void Magnet::Describe(TypeBuilder<Magnet>& type) {
    type.Field("magnetForce", &Magnet::magnetForce);
    type.Field("enable", &Magnet::enable);
    type.Field("attract", &Magnet::attract);
    type.Field("innerRadius", &Magnet::innerRadius);
    type.Field("outerRadius", &Magnet::outerRadius).minimum = 0.0;
    type.Field("onlyAffectInteractableItems", &Magnet::onlyAffectInteractableItems);
    type.Field("realismMode", &Magnet::realismMode);
}

void Magnet::Start() {
    // Overrides whatever value the field was given before the start.
    onlyAffectInteractableItems = true;
}

void Magnet::FixedUpdate() {
    if (!enable) {
        return;
    }
    const Vector3 center = GetTransform().Position();
    auto movable = [this](const Collider& collider) {
        const SceneObject& object = collider.GetSceneObject();
        return object.GetComponent<Rigidbody>() != nullptr &&
               (!onlyAffectInteractableItems || object.GetComponent<InteractableItem>() != nullptr);
    };
    // Characters' body parts never carry the item marker, so the query need not walk them.
    const std::uint32_t layers = onlyAffectInteractableItems ? ~(1u << GameConsts::Layers::Ragdoll) : ~0u;
    for (Collider* collider :
         PhysicsSystem::Of(GetWorld())
             .OverlapSphere(center, outerRadius, layers, QueryTriggers::UseSettings, movable)) {
        attractOrRepel(*collider);
    }
}

void Magnet::attractOrRepel(Collider& collider) {
    const Vector3 center = GetTransform().Position();
    const Vector3 position = collider.GetTransform().Position();
    const float distance = glm::distance(center, position);
    // With a radius of zero or more this also catches a distance of 0, which the division below
    // could not take.
    if (distance <= innerRadius) {
        return;
    }
    const Vector3 toward = (center - position) / distance;
    // With the defaults (force 15, radii 2 and 5), realism mode measures from 5 + 2 × 2 = 9: at 3
    // metres the force is 15 × 6 / 5 = 18, at 5 metres 15 × 4 / 5 = 12.
    const float magnitude =
        realismMode ? magnetForce * std::abs(distance - (outerRadius + 2.0f * innerRadius)) / outerRadius
                    : magnetForce;
    Rigidbody* body = collider.GetSceneObject().GetComponent<Rigidbody>();
    // FixedUpdate has already filtered for a body, but this method is public and can be handed a
    // collider without one.
    if (body != nullptr) {
        body->AddForce(attract ? magnitude * toward : -magnitude * toward, ForceMode::Force);
    }
}
