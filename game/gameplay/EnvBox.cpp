/*
 * Turns a touch by an enemy into its death: Awake prepares one darkened material, and each
 * collision with an enemy runs it through the shared PropKills steps, with the win test at the
 * end. A hit changes nothing in the box's own fields, so it can go on to kill further enemies.
 */
#include "game/gameplay/EnvBox.h"
#include "engine/core/TypeBuilder.h"

#include "engine/assets/Template.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "game/frame/GameConsts.h"
#include "game/gameplay/EnemyFacade.h"
#include "game/gameplay/PropKills.h"
#include "game/services/SoundManager.h"

void EnvBox::Describe(engine::TypeBuilder<EnvBox>& type) {
    type.Field("deadMaterial", &EnvBox::deadMaterial);
    type.Field("deadFX", &EnvBox::deadFX);
    type.Method("CheckGameFinish", &EnvBox::CheckGameFinish);
}

void EnvBox::Awake() {
    darkenedMaterial = PropKills::Darkened(deadMaterial);
}

void EnvBox::OnCollisionEnter(const engine::Collision& collision) {
    engine::SceneObject* enemy = collision.gameObject;
    if (enemy == nullptr || enemy->Tag() != GameConsts::Tags::Enemy) {
        return;
    }
    // An object tagged as an enemy but without a facade is left untouched and makes no sound, as
    // the later steps work through the facade.
    EnemyFacade* facade = enemy->GetComponent<EnemyFacade>();
    if (facade == nullptr) {
        return;
    }
    SoundManager::Instance()->PlayAt(SoundManager::Instance()->envBoxHit, enemy->GetTransform().Position());
    PropKills::LeavePack(*enemy, *facade);
    PropKills::MoveToDeadLayer(*enemy);
    // Scheduled before the controller is disabled: the delayed call still runs.
    PropKills::ScheduleDestroyMe(*facade);
    PropKills::Silence(*facade);
    PropKills::Darken(*facade, darkenedMaterial);
    PropKills::Unmark(*facade);
    CheckGameFinish();
}

void EnvBox::CheckGameFinish() {
    PropKills::CheckGameFinish();
}
