#include "game/gameplay/EnemyFacade.h"

#include "engine/anim/Animator.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/gameplay/EnemyController.h"
#include "game/gameplay/RagdollHandler.h"

using namespace engine;

void EnemyFacade::Describe(TypeBuilder<EnemyFacade>& type) {
    // The parts looked up on creation are listed too, so the inspector shows
    // them; a value a template gives them is replaced by the lookup.
    type.Field("EnemyController", &EnemyFacade::EnemyController);
    type.Field("NavMeshAgent", &EnemyFacade::NavMeshAgent);
    type.Field("BoxCollider", &EnemyFacade::BoxCollider);
    type.Field("enemyAnimator", &EnemyFacade::enemyAnimator);
    type.Field("RagdollHandler", &EnemyFacade::RagdollHandler);
    type.Field("Rigidbody", &EnemyFacade::Rigidbody);
    type.Field("SkinnedMeshRenderer", &EnemyFacade::SkinnedMeshRenderer);
    type.Field("TrailRenderer", &EnemyFacade::TrailRenderer);
}

void EnemyFacade::Awake() {
    const SceneObject& self = GetSceneObject();
    EnemyController = self.GetComponent<::EnemyController>();
    NavMeshAgent = self.GetComponent<engine::NavMeshAgent>();
    BoxCollider = self.GetComponent<engine::BoxCollider>();
    RagdollHandler = self.GetComponent<::RagdollHandler>();
    Rigidbody = self.GetComponent<engine::Rigidbody>();
    // The trail is a template setting; one the template leaves unset is the enemy's own.
    if (!TrailRenderer) {
        TrailRenderer = self.GetComponent<engine::TrailRenderer>();
    }
    const Transform* firstChild = GetTransform().GetChild(0);
    SkinnedMeshRenderer = firstChild != nullptr
                              ? firstChild->GetSceneObject().GetComponent<engine::SkinnedMeshRenderer>()
                              : nullptr;
}
