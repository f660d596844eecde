#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflected.h"
#include "game/gameplay/RagdollData.h"

#include <vector>

// Switches a character between animated (the animator drives the bones; the
// body parts' colliders are off and their bodies kinematic) and ragdoll (the
// animator is off; the parts fall and collide). Characters start animated.
// Also holds the authoring operations that collect the body parts and copy
// collider shapes from another ragdoll built on the same skeleton.
class RagdollHandler : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<RagdollHandler, engine::Behaviour>;
    RagdollHandler() = default;
    RagdollHandler(const RagdollHandler& other) : Behaviour(other), RagdollData(other.RagdollData) {}
    static void Describe(engine::TypeBuilder<RagdollHandler>& type);

    // Makes every part passive, then finds the character's animator.
    void Awake() override;

    // The animator stops; every part becomes dynamic, in list order.
    void EnableRagdoll();
    // Every part becomes passive, in list order; the animator is left as it is.
    void DisableRagdoll();
    // Adds dir × amount to every part's body as an instant velocity change
    // (metres per second, whatever the mass); dir is not normalised.
    void ApplyForceToAllBodyParts(float amount, engine::Vector3 dir);
    // Rebuilds the records from the root and its active descendants, depth
    // first: one per object whose collider is not a character controller.
    void PrepareRagdollData();
    // Gives this ragdoll the collider shapes of `handler`'s, pairing body
    // parts by object name and then records by position. Adds colliders of
    // the same kind where a part has none. Throws SetupError when a part of
    // `handler` has no object of that name here, or when this ragdoll ends
    // up with more records than `handler`.
    void CopyFromOtherRagdollHandler(RagdollHandler& handler);

    std::vector<::RagdollData> RagdollData;
    engine::Ref<engine::Animator> _animator;
};
