/*
 * Moves a group of enemies as one: sphere queries around the pack's own position look for the
 * player, and what they find decides whether the members walk or run. Start fills the member list
 * and the darkened material copies; Update then detects and chases, or stops the members, and last
 * tests for an empty list. Two static values tie the packs together: the pack that brings
 * PackCount to zero sets isGameFinish, and each pack that reads the flag in Update stops its
 * members.
 */
#include "game/gameplay/EnemyPackController.h"
#include "engine/core/TypeBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/frame/GameConsts.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/gameplay/EnemyFacade.h"
#include "game/gameplay/PropKills.h"
#include "game/gameplay/SetupChecks.h"
#include "game/ui/UImanager.h"

#include <algorithm>
#include <limits>

using namespace engine;
using SetupChecks::Require;
using SetupChecks::RequireOn;

void EnemyPackController::Describe(TypeBuilder<EnemyPackController>& type) {
    type.Field("radius", &EnemyPackController::radius).Range(0.0, 100.0);
    type.Field("longRadius", &EnemyPackController::longRadius).Range(0.0, 100.0);
    type.Field("enemies", &EnemyPackController::enemies);
    type.Field("target", &EnemyPackController::target);
    type.Field("closeEnemySpeed", &EnemyPackController::closeEnemySpeed);
    type.Field("longEnemySpeed", &EnemyPackController::longEnemySpeed);
    type.Method("TargetDetect", &EnemyPackController::TargetDetect);
    type.Method("LongTargetDetect", &EnemyPackController::LongTargetDetect);
}

void EnemyPackController::Start() {
    PackCount = PackCount + 1;
    for (Transform* child : GetTransform().Children()) {
        enemies.emplace_back(&child->GetSceneObject());
        const EnemyFacade* facade = child->GetSceneObject().GetComponent<EnemyFacade>();
        // EnemyFacade fills SkinnedMeshRenderer in its Awake, so that must have run by now; a
        // member without a facade or renderer still joins the pack but adds no darkened copy.
        const SkinnedMeshRenderer* renderer = facade != nullptr ? facade->SkinnedMeshRenderer.Get() : nullptr;
        if (renderer == nullptr || renderer->HasOwnMaterial(0)) {
            continue;
        }
        const AssetRef<Material>& worn = renderer->SharedMaterial();
        // Members that share a material share one copy: five members wearing two materials leave
        // two entries.
        if (!DarkenedCopyOf(worn)) {
            darkenedCopies.emplace_back(worn, PropKills::Darkened(worn));
        }
    }
}

AssetRef<Material> EnemyPackController::DarkenedCopyOf(const AssetRef<Material>& material) const {
    for (const auto& [worn, darkened] : darkenedCopies) {
        if (worn == material) {
            return darkened;
        }
    }
    return nullptr;
}

void EnemyPackController::Update() {
    if (isGameFinish) {
        StopEnemies();
    } else {
        DetectPlayer();
        // The close detection is tested first, so it wins when both are set. Neither flag is
        // cleared when the player leaves the sphere, so a chase once begun goes on.
        if (targetDetected && UImanager::gameStart) {
            Chase(GameConsts::AnimatorKeywords::move, closeEnemySpeed);
        } else if (longTargetDetected && UImanager::gameStart) {
            Chase(GameConsts::AnimatorKeywords::walk, longEnemySpeed);
        }
    }
    // Also after the game has finished: a pack emptied by the last kill still counts itself out.
    if (enemies.empty() && !once) {
        // The once flag lets a pack be subtracted a single time. With two packs, the first to
        // empty takes PackCount from 2 to 1 and the second to 0, which wins the game. A null entry
        // still keeps the list from being empty, so members have to be erased from it.
        PackCount = PackCount - 1;
        if (PackCount <= 0) {
            UImanager::gameWin = true;
            isGameFinish = true;
        }
        once = true;
    }
}

void EnemyPackController::TargetDetect() {
    if (Collider* found = FindPlayer(radius)) {
        target = found;
        targetDetected = true;
    }
}

void EnemyPackController::LongTargetDetect() {
    if (Collider* found = FindPlayer(longRadius)) {
        target = found;
        longTargetDetected = true;
    }
}

void EnemyPackController::RemoveEnemy(const SceneObject& enemy) {
    auto found = std::ranges::find_if(enemies, [&](const Ref<SceneObject>& held) { return held == &enemy; });
    if (found != enemies.end()) {
        enemies.erase(found);
    }
}

void EnemyPackController::DetectPlayer() {
    // Every pack asks every frame, and each question walks the broadphase. With the
    // close sphere inside the long one, a player outside the long one is outside both,
    // and the long find is the target either way; the close sphere is only asked
    // until it has once found the player, as that detection never ends.
    if (radius > longRadius) {
        // With radius 8 and longRadius 5, a player collider lying between 5 and 8 metres away
        // meets the close sphere only, so a miss by the long query proves nothing about the close
        // one. The long query runs second, so its find replaces the other.
        TargetDetect();
        LongTargetDetect();
        return;
    }
    Collider* const found = FindPlayer(longRadius);
    // A miss leaves the earlier target and flags alone, so the pack keeps following the collider
    // it last found.
    if (found == nullptr) {
        return;
    }
    if (!targetDetected && FindPlayer(radius) != nullptr) {
        targetDetected = true;
    }
    target = found;
    longTargetDetected = true;
}

Collider* EnemyPackController::FindPlayer(float sphereRadius) const {
    // The last player collider in the query's order wins, as every hit overwrites the target.
    // Only the player's colliders are wanted: characters' body parts (never the
    // player) stay out of the query, and the rest skip the shape test.
    auto isPlayer = [](const Collider& collider) {
        return collider.GetSceneObject().CompareTag(GameConsts::Tags::Player);
    };
    const std::span<Collider* const> players =
        PhysicsSystem::Of(GetWorld())
            .OverlapSphere(GetTransform().Position(), sphereRadius, ~(1u << GameConsts::Layers::Ragdoll),
                           QueryTriggers::UseSettings, isPlayer);
    return players.empty() ? nullptr : players.back();
}

EnemyFacade& EnemyPackController::FacadeOf(SceneObject& enemy) const {
    return RequireOn<EnemyFacade>(enemy, *this, "the EnemyFacade of member");
}

void EnemyPackController::StopEnemies() {
    for (const Ref<SceneObject>& member : enemies) {
        if (!member) {
            continue;
        }
        EnemyFacade& facade = FacadeOf(*member);
        Animator& animator = Require(facade.enemyAnimator, facade, "enemyAnimator");
        // Both parameters are cleared because Chase only sets one to true: a pack that walked
        // before it ran has set both.
        animator.SetBool(GameConsts::AnimatorKeywords::move, false);
        animator.SetBool(GameConsts::AnimatorKeywords::walk, false);
        Require(facade.NavMeshAgent, facade, "NavMeshAgent").SetEnabled(false);
    }
}

void EnemyPackController::Chase(std::int32_t animatorParameter, float speed) {
    // Read before the loop, so the members share one destination, and a target is required even
    // when the list is empty.
    const Vector3 destination = Require(target, *this, "target").GetTransform().Position();
    for (const Ref<SceneObject>& member : enemies) {
        if (!member) {
            continue;
        }
        EnemyFacade& facade = FacadeOf(*member);
        Require(facade.enemyAnimator, facade, "enemyAnimator").SetBool(animatorParameter, true);
        NavMeshAgent& agent = Require(facade.NavMeshAgent, facade, "NavMeshAgent");
        if (agent.Enabled()) {
            agent.SetDestination(destination);
            agent.SetSpeed(speed);
        }
    }
}

EnemyPackController* EnemyPackController::NearestTo(const SceneObject& level, const Vector3& point) {
    std::vector<EnemyPackController*> packs;
    level.CollectComponentsInChildren(packs, true);
    EnemyPackController* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (EnemyPackController* pack : packs) {
        // Uses the children of the transform, not the enemies list, so the answer does not depend
        // on Start having run.
        const auto& members = pack->GetTransform().Children();
        // Skipping a childless pack also keeps the average below from dividing by zero.
        if (members.empty()) {
            continue;
        }
        Vector3 centre{0.0f};
        for (const Transform* member : members) {
            centre += member->Position();
        }
        const float distance = glm::distance(centre / static_cast<float>(members.size()), point);
        // Members at x 0 and 4 have their centre at 2, so a point at x 5 is 3 metres away. The
        // strict comparison leaves a tie with the pack met first.
        if (distance < best) {
            best = distance;
            nearest = pack;
        }
    }
    return nearest;
}
