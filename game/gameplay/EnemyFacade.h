#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Animator;
class BoxCollider;
class NavMeshAgent;
class Rigidbody;
class SkinnedMeshRenderer;
class TrailRenderer;
} // namespace engine
class EnemyController;
class RagdollHandler;

// Names an enemy's parts for the enemy's own behaviour, the magnet area and the props.
class EnemyFacade : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<EnemyFacade, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<EnemyFacade>& type);

    // Finds the parts on the enemy's object, and the skinned mesh renderer on its
    // first child; the trail too when the template has not named one.
    void Awake() override;

    engine::Ref<::EnemyController> EnemyController;
    engine::Ref<engine::NavMeshAgent> NavMeshAgent;
    engine::Ref<engine::BoxCollider> BoxCollider;
    engine::Ref<engine::Animator> enemyAnimator;
    engine::Ref<::RagdollHandler> RagdollHandler;
    engine::Ref<engine::Rigidbody> Rigidbody;
    engine::Ref<engine::SkinnedMeshRenderer> SkinnedMeshRenderer;
    engine::Ref<engine::TrailRenderer> TrailRenderer;
};
