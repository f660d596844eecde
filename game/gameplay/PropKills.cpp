/*
 * Supplies the separate steps of an enemy's death, from leaving its pack to its delayed removal,
 * and the test for a won game. The steps keep no state of their own: they reach the enemy's parts
 * through its EnemyFacade and do nothing where a reference is null, so callers can combine them
 * freely.
 */
#include "game/gameplay/PropKills.h"

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/frame/GameConsts.h"
#include "game/gameplay/EnemyController.h"
#include "game/gameplay/EnemyFacade.h"
#include "game/gameplay/EnemyPackController.h"
#include "game/gameplay/InteractableItem.h"
#include "game/ui/UImanager.h"

namespace {
constexpr int DeadLayer = 8;
constexpr float DestroyMeDelaySeconds = 5.0f;
const engine::Color DeadTint{0.3f, 0.3f, 0.3f, 1.0f};
} // namespace

void PropKills::LeavePack(engine::SceneObject& enemy, EnemyFacade& facade) {
    // Goes through the controller's stored pack reference, not the transform parent, so it also
    // works for an enemy that has been given another parent.
    EnemyController* controller = facade.EnemyController.Get();
    EnemyPackController* pack = controller != nullptr ? controller->enemyPackController.Get() : nullptr;
    if (pack != nullptr) {
        pack->RemoveEnemy(enemy);
    }
}

void PropKills::MoveToDeadLayer(engine::SceneObject& enemy) {
    enemy.SetLayer(DeadLayer);
}

void PropKills::Silence(EnemyFacade& facade) {
    if (EnemyController* controller = facade.EnemyController.Get()) {
        controller->SetEnabled(false);
    }
    if (engine::NavMeshAgent* agent = facade.NavMeshAgent.Get()) {
        agent->SetEnabled(false);
    }
}

engine::AssetRef<engine::Material> PropKills::Darkened(const engine::AssetRef<engine::Material>& deadMaterial) {
    // Works on an instance, so the shared deadMaterial asset keeps its own colour.
    auto darkened = deadMaterial ? deadMaterial->MakeInstance() : std::make_shared<engine::Material>();
    darkened->SetColor(GameConsts::MaterialProperties::Color, DeadTint);
    return darkened;
}

bool PropKills::IsDarkened(const engine::Material& material) {
    // Matches the exact tint that Darkened writes; a slightly different grey does not count.
    return material.FindColor(GameConsts::MaterialProperties::Color) == DeadTint;
}

void PropKills::Darken(EnemyFacade& facade, const engine::AssetRef<engine::Material>& darkened) {
    if (engine::SkinnedMeshRenderer* renderer = facade.SkinnedMeshRenderer.Get()) {
        renderer->SetMaterial(darkened);
    }
}

void PropKills::Unmark(EnemyFacade& facade) {
    if (InteractableItem* marker = facade.GetSceneObject().GetComponent<InteractableItem>()) {
        facade.GetWorld().Destroy(*marker);
    }
}

void PropKills::ScheduleDestroyMe(EnemyFacade& facade) {
    if (EnemyController* controller = facade.EnemyController.Get()) {
        engine::Invoke(controller, "DestroyMe", DestroyMeDelaySeconds);
    }
}

void PropKills::CheckGameFinish() {
    // A count of zero before any pack is registered passes as well, so call this only once the
    // packs are counted.
    if (EnemyPackController::PackCount <= 0) {
        UImanager::gameWin = true;
    }
}
