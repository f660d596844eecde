/*
 * Moves an enemy towards its carrier's target and decides how it ends when it touches something.
 * OnCollisionEnter sorts the contact by tag: the player loses the game, water drowns this enemy,
 * another enemy takes both out, and a box knocks this one out. Apart from drowning, which destroys
 * the enemy at once, the deaths switch off the agent, play the dead animation and leave the
 * removal to a delayed DestroyFX.
 */
#include "game/gameplay/EnemyController.h"
#include "engine/core/TypeBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fx/FxSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/frame/GameConsts.h"
#include "game/gameplay/EnemyFacade.h"
#include "game/gameplay/EnemyPackController.h"
#include "game/gameplay/InteractableItem.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PropKills.h"
#include "game/gameplay/SetupChecks.h"
#include "game/services/SoundManager.h"
#include "game/ui/UImanager.h"

using namespace engine;
using SetupChecks::Require;
using SetupChecks::RequireOn;

namespace {

constexpr int DeadLayer = 8;
constexpr Color DeadColor{0.3f, 0.3f, 0.3f, 1.0f};

// Only this enemy turns grey: it wears its pack's grey copy of the material it shares, keeps a
// shared material that is grey already (a thrown enemy's), or greys its own copy.
void TintDead(EnemyFacade& facade, const EnemyPackController* pack) {
    SkinnedMeshRenderer& renderer = Require(facade.SkinnedMeshRenderer, facade, "SkinnedMeshRenderer");
    // A renderer that already has its own material skips the shared copies and is recoloured
    // directly below.
    if (!renderer.HasOwnMaterial(0)) {
        const AssetRef<Material>& worn = renderer.SharedMaterial();
        if (worn && PropKills::IsDarkened(*worn)) {
            return;
        }
        // Without a pack, or when the pack has no darkened copy, the code falls through to the
        // enemy's own material.
        if (AssetRef<Material> darkened = pack != nullptr ? pack->DarkenedCopyOf(worn) : nullptr) {
            renderer.SetMaterial(std::move(darkened));
            return;
        }
    }
    renderer.GetMaterial().SetColor(GameConsts::MaterialProperties::Color, DeadColor);
}

void PlayDead(EnemyFacade& facade) {
    Require(facade.enemyAnimator, facade, "enemyAnimator").SetBool(GameConsts::AnimatorKeywords::dead, true);
}

void StopAgent(EnemyFacade& facade) {
    Require(facade.NavMeshAgent, facade, "NavMeshAgent").SetEnabled(false);
}

void FreezeRotationOf(EnemyFacade& facade) {
    // The push can then throw the body but not tumble it.
    Require(facade.Rigidbody, facade, "Rigidbody").SetConstraints(RigidbodyConstraints::FreezeRotation);
}

void DestroyMarker(const SceneObject& enemy) {
    if (InteractableItem* marker = enemy.GetComponent<InteractableItem>()) {
        // Only the component is destroyed; the enemy's object stays until its own end.
        enemy.GetWorld().Destroy(*marker);
    }
}

// An unrotated copy of the effect `owner` names as `setting`, at `position` at the top of the active
// scene: one of its world's finished copies when there is one.
void Spawn(const Component& owner, const AssetRef<Template>& effect, std::string_view setting,
           const Vector3& position) {
    Require(effect, owner, setting);
    FxSystem::Of(owner.GetWorld()).Effects().Spawn(effect, position, Math::Identity());
}

} // namespace

void EnemyController::Describe(TypeBuilder<EnemyController>& type) {
    type.Field("deadFX", &EnemyController::deadFX);
    type.Field("destroyFX", &EnemyController::destroyFX);
    type.Field("enemyFacade", &EnemyController::enemyFacade);
    type.Method("GoMovePoint", &EnemyController::GoMovePoint);
    type.Method("DestroyMe", &EnemyController::DestroyMe);
    // The delayed calls below find this method by the string "DestroyFX", so the two names must
    // stay the same.
    type.Method("DestroyFX", &EnemyController::DestroyFX);
}

void EnemyController::Start() {
    const Transform* parent = GetTransform().Parent();
    // The pack is looked up once, so a later change of parent does not change which pack the enemy
    // is removed from.
    enemyPackController =
        parent != nullptr ? parent->GetSceneObject().GetComponent<EnemyPackController>() : nullptr;
    moveSpeed = 5.0f;
    // An enemy ends in at most one effect: the copies wait ready, so that a throw that takes a whole
    // pack builds nothing in its frame.
    EffectPool& effects = FxSystem::Of(GetWorld()).Effects();
    for (const AssetRef<Template>* effect : {&deadFX, &destroyFX}) {
        // An unset effect is tolerated here and only matters when it is to be spawned.
        if (*effect != nullptr) {
            effects.Reserve(*effect, 1);
        }
    }
}

void EnemyController::Update() {
    if (move && moveTarget && !Math::Approximately(GetTransform().Position(), moveTarget->Position())) {
        GoMovePoint();
    } else {
        // Arriving or losing the target clears the flag, so the enemy does not follow a target
        // that moves on later until `move` is set again.
        move = false;
    }
}

void EnemyController::GoMovePoint() {
    Transform& transform = GetTransform();
    const Vector3 goal = Require(moveTarget, *this, "moveTarget").Position();
    // At 5 units per second a 0.02 s frame moves the enemy 0.1 units, and MoveTowards stops at the
    // goal instead of overshooting.
    const float step = moveSpeed * GetWorld().GetTime().DeltaTime();
    transform.SetPosition(Math::MoveTowards(transform.Position(), goal, step));
}

void EnemyController::OnCollisionEnter(const Collision& collision) {
    SceneObject* touched = collision.gameObject;
    if (touched == nullptr) {
        return;
    }
    if (touched->CompareTag(GameConsts::Tags::Player)) {
        // This call stands outside the try block, so a setup error in it is not caught by this
        // handler.
        ReachPlayer(*touched);
    }
    // A failure in these outcomes is logged and ends the outcome; what is done stays done.
    try {
        if (touched->CompareTag(GameConsts::Tags::Water)) {
            DrownIn();
        }
        if (collision.collider != nullptr && touched->CompareTag(GameConsts::Tags::Enemy)) {
            KillWith(*touched);
            return;
        }
        // An enemy without a parent object ignores boxes.
        if (GetTransform().Parent() != nullptr && touched->CompareTag(GameConsts::Tags::Box)) {
            KnockedOutByBox();
        }
    } catch (const SetupError& error) {
        Log::Warning(error.what());
    }
}

void EnemyController::ReachPlayer(SceneObject& player) {
    Log::Info("GameLost");
    PlayerController& controller = RequireOn<PlayerController>(player, *this, "the PlayerController of the touched player");
    controller.PlayerDead();
    UImanager& ui = Require(controller.uiManager, controller, "uiManager");
    Require(ui.InGamePanel, ui, "InGamePanel").SetActive(false);
    // The shared finish flag is set last, after the controller, interface and panel have all been
    // found.
    EnemyPackController::isGameFinish = true;
}

void EnemyController::DrownIn() {
    SoundManager::Instance()->PlayAt(SoundManager::Instance()->splash, GetTransform().Position());
    // The enemy leaves its pack before it is destroyed, so the pack does not keep an object that
    // is about to go. One without a pack stops here, with neither effect nor destruction.
    Require(enemyPackController, *this, "enemyPackController").RemoveEnemy(GetSceneObject());
    Spawn(*this, deadFX, "deadFX", GetTransform().Position());
    GetWorld().Destroy(GetSceneObject());
}

void EnemyController::KillWith(SceneObject& other) {
    EnemyFacade& otherFacade = RequireOn<EnemyFacade>(other, *this, "the EnemyFacade of the touched enemy");
    EnemyController& otherController = Require(otherFacade.EnemyController, otherFacade, "EnemyController");
    // Up to here there are only lookups, so a missing facade, controller or pack leaves both
    // enemies unchanged.
    Require(otherController.enemyPackController, otherController, "enemyPackController").RemoveEnemy(other);

    FreezeRotationOf(otherFacade);
    StopAgent(otherFacade);
    otherFacade.GetSceneObject().SetLayer(DeadLayer);
    PlayDead(otherFacade);
    // The other enemy's own pack supplies the grey copy, since the two may come from different
    // packs.
    TintDead(otherFacade, otherController.enemyPackController.Get());
    // The push goes backwards along the other enemy's facing and up along this one's. With a
    // forward of (0, 0, 1) and both upright it is (0, 10, -20), a speed change of about 22.4
    // whatever the mass.
    const Vector3 push = -other.GetTransform().Forward() * 20.0f + GetTransform().Up() * 10.0f;
    Require(otherFacade.Rigidbody, otherFacade, "Rigidbody").AddForce(push, ForceMode::VelocityChange);

    // This enemy's own removal and push come from the same contact seen from the other side.
    EnemyFacade& ownFacade = Require(enemyFacade, *this, "enemyFacade");
    StopAgent(ownFacade);
    TintDead(ownFacade, enemyPackController.Get());
    ownFacade.GetSceneObject().SetLayer(DeadLayer);
    PlayDead(ownFacade);

    DestroyMarker(other);
    SoundManager::Instance()->PlayAt(SoundManager::Instance()->enemyKnockedOut, other.GetTransform().Position());
    // Disabling both controllers ends any carrying in Update. The removal relies on delayed calls
    // still reaching a disabled component.
    otherController.SetEnabled(false);
    SetEnabled(false);
    Invoke(&otherController, "DestroyFX", 2.0f);
    Invoke(this, "DestroyFX", 2.0f);
}

void EnemyController::KnockedOutByBox() {
    Require(enemyPackController, *this, "enemyPackController").RemoveEnemy(GetSceneObject());
    EnemyFacade& facade = Require(enemyFacade, *this, "enemyFacade");
    TintDead(facade, enemyPackController.Get());
    FreezeRotationOf(facade);
    // Unlike in KillWith, both directions are this enemy's own, and the box is left as it is.
    const Vector3 push = -GetTransform().Forward() * 20.0f + GetTransform().Up() * 10.0f;
    Require(facade.Rigidbody, facade, "Rigidbody").AddForce(push, ForceMode::VelocityChange);
    GetSceneObject().SetLayer(DeadLayer);
    StopAgent(facade);
    PlayDead(facade);
    DestroyMarker(GetSceneObject());
    SoundManager::Instance()->PlayAt(SoundManager::Instance()->enemyKnockedOut, GetTransform().Position());
    Invoke(this, "DestroyFX", 2.0f);
    SetEnabled(false);
}

// A quieter end than the knock-outs: no push, no tint, no sound and no removal from the pack. The
// component stays enabled, so carrying can go on during the four seconds before DestroyFX.
void EnemyController::DestroyMe() {
    EnemyFacade& facade = Require(enemyFacade, *this, "enemyFacade");
    facade.GetSceneObject().SetLayer(DeadLayer);
    StopAgent(facade);
    PlayDead(facade);
    DestroyMarker(facade.GetSceneObject());
    Invoke(this, "DestroyFX", 4.0f);
}

void EnemyController::DestroyFX() {
    // Destruction takes effect at the end of the frame, so the position can still be read for the
    // effect below.
    GetWorld().Destroy(GetSceneObject());
    Spawn(*this, destroyFX, "destroyFX", GetTransform().Position());
}
