/*
 * Handles what hits a pane by the tag of the touching object: an enemy goes through KillEnemy,
 * which ends in Break, while a box goes straight to Break. Awake has to make the darkened material
 * before the first kill, which hands it to the enemy. Break works on three separate references,
 * and each may be unset without stopping the other two.
 */
#include "game/gameplay/GlassFracture.h"
#include "engine/core/TypeBuilder.h"

#include "engine/assets/Template.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "game/frame/GameConsts.h"
#include "game/gameplay/EnemyFacade.h"
#include "game/gameplay/PropKills.h"
#include "game/services/SoundManager.h"

void GlassFracture::Describe(engine::TypeBuilder<GlassFracture>& type) {
    type.Field("glass", &GlassFracture::glass);
    type.Field("glassFracture", &GlassFracture::glassFracture);
    type.Field("boxCollider", &GlassFracture::boxCollider);
    type.Field("deadMaterial", &GlassFracture::deadMaterial);
    type.Field("deadFX", &GlassFracture::deadFX);
    type.Method("CheckGameFinish", &GlassFracture::CheckGameFinish);
}

void GlassFracture::Awake() {
    darkenedMaterial = PropKills::Darkened(deadMaterial);
}

void GlassFracture::OnCollisionEnter(const engine::Collision& collision) {
    engine::SceneObject* other = collision.gameObject;
    if (other == nullptr) {
        return;
    }
    if (other->Tag() == GameConsts::Tags::Enemy) {
        KillEnemy(*other);
    }
    if (other->Tag() == GameConsts::Tags::Box) {
        Break();
    }
}

void GlassFracture::CheckGameFinish() {
    PropKills::CheckGameFinish();
}

void GlassFracture::KillEnemy(engine::SceneObject& enemy) {
    EnemyFacade* facade = enemy.GetComponent<EnemyFacade>();
    // Break is the last step below, so an enemy without a facade neither dies nor breaks the
    // glass.
    if (facade == nullptr) {
        return;
    }
    PropKills::LeavePack(enemy, *facade);
    // Unlike the environment box, the glass tests for the win before it changes the enemy.
    CheckGameFinish();
    PropKills::MoveToDeadLayer(enemy);
    PropKills::Silence(*facade);
    PropKills::Darken(*facade, darkenedMaterial);
    PropKills::Unmark(*facade);
    PropKills::ScheduleDestroyMe(*facade);
    Break();
}

void GlassFracture::Break() {
    if (engine::SceneObject* intact = glass.Get()) {
        // The sound is placed at the intact model, so its position is read before the model is
        // destroyed; with no model there is no sound.
        SoundManager::Instance()->PlayAt(SoundManager::Instance()->glassBreak, intact->GetTransform().Position());
        GetWorld().Destroy(*intact);
    }
    if (engine::SceneObject* pieces = glassFracture.Get()) {
        pieces->SetActive(true);
    }
    if (engine::BoxCollider* collider = boxCollider.Get()) {
        collider->SetEnabled(false);
    }
}
