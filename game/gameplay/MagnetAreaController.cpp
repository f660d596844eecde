/*
 * Collects enemies and boxes that enter a trigger, carries them as a load and launches them on
 * demand. OnTriggerEnter sorts by tag into TakeEnemy or TakeBox, which list the object, switch off
 * its physics, give its controller a move point and end in Grow and BoostTest. From 39 held on,
 * Boost changes the look and sends the load to other points; Throw undoes all of this and empties
 * the lists. Start must come first, as it makes the thrown material and the growth targets. The
 * static objTaken, raised in Grow, tells the player that there is a load to throw.
 */
#include "game/gameplay/MagnetAreaController.h"
#include "engine/core/TypeBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/frame/GameConsts.h"
#include "game/gameplay/BoxController.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/EnemyController.h"
#include "game/gameplay/EnemyFacade.h"
#include "game/gameplay/EnemyPackController.h"
#include "game/gameplay/InteractableItem.h"
#include "game/gameplay/PropKills.h"
#include "game/gameplay/SetupChecks.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/UImanager.h"

#include <string>

using namespace engine;
using SetupChecks::Require;
using SetupChecks::RequireOn;

namespace {

constexpr int TakenEnemyLayer = 14;
constexpr int TakenBoxLayer = 15;
constexpr float IdleMagnetSize = 0.65f;
constexpr float IdleFxSize = 3.0f;
constexpr float MagnetSizeLimit = 0.75f;
constexpr float FxSizeLimit = 6.0f;
constexpr float GrowSeconds = 0.1f;
constexpr float ThrowSpeed = 50.0f;

void PlayHaptic(HapticType type) {
    HapticManager::Instance()->PlayHaptic(type);
}

// The instance is dereferenced without a test, so the sound manager must exist before the first
// take, boost or throw.
SoundManager& Sounds() {
    return *SoundManager::Instance();
}

// Effects are optional in the template: an unset particle is skipped here, while parts fetched
// through Require count as set-up errors when missing.
void PlayIfSet(const Ref<ParticleSystem>& particle) {
    if (particle) {
        particle->Play();
    }
}

void StopIfSet(const Ref<ParticleSystem>& particle) {
    if (particle) {
        particle->Stop();
    }
}

// A uniformly drawn point of `points`, which the template must not leave empty.
const Ref<Transform>& PickPoint(const std::vector<Ref<Transform>>& points, const Component& owner,
                                std::string_view setting) {
    if (points.empty()) {
        SetupChecks::Missing(owner, std::string(setting) + " (the list is empty)");
    }
    // The upper bound is excluded: with three points the draw is 0, 1 or 2. The result refers into
    // the list itself, so it holds only while that list is left unchanged.
    return points[static_cast<std::size_t>(Random::Range(0, static_cast<int>(points.size())))];
}

// The spin of a held object: a yoyo towards (r, r, r) degrees that never ends by itself.
Tween Spin(Transform& held, int degrees, float seconds) {
    const auto angle = static_cast<float>(degrees);
    return Tweens::Rotate(held, Vector3{angle, angle, angle}, seconds, RotateMode::FastBeyond360)
        .SetLoops(-1, LoopType::Yoyo);
}

} // namespace

void MagnetAreaController::Describe(TypeBuilder<MagnetAreaController>& type) {
    // The strings are the names under which the template fills the fields. The private
    // playerAnimator can be registered because Describe is a member; run-time state such as the
    // held lists, thrownMaterial and boost is left out.
    type.Field("movePoints", &MagnetAreaController::movePoints);
    type.Field("poweredMovePointsEnemy", &MagnetAreaController::poweredMovePointsEnemy);
    type.Field("poweredMovePointsBox", &MagnetAreaController::poweredMovePointsBox);
    type.Field("flyMaterial", &MagnetAreaController::flyMaterial);
    type.Field("deadMaterial", &MagnetAreaController::deadMaterial);
    type.Field("AreaParticle", &MagnetAreaController::AreaParticle);
    type.Field("playerPowerUpFX", &MagnetAreaController::playerPowerUpFX);
    type.Field("poweredMagnet", &MagnetAreaController::poweredMagnet);
    type.Field("cameraController", &MagnetAreaController::cameraController);
    type.Field("playerAnimator", &MagnetAreaController::playerAnimator);
    type.Field("magnetStack", &MagnetAreaController::magnetStack);
    type.Field("magnetParticle", &MagnetAreaController::magnetParticle);
    type.Field("uiManager", &MagnetAreaController::uiManager);
    type.Field("realMagnet", &MagnetAreaController::realMagnet);
    type.Field("Level", &MagnetAreaController::Level);
    type.Method("Boost", &MagnetAreaController::Boost);
    type.Method("Throw", &MagnetAreaController::Throw);
}

void MagnetAreaController::Start() {
    // Each list gets the full capacity, since a load may consist of enemies alone or boxes alone.
    enemies.reserve(Capacity);
    boxs.reserve(Capacity);
    thrownMaterial = PropKills::Darkened(deadMaterial);
    // Thrown loads become the level's children until they are destroyed some seconds later.
    if (Level) {
        Transform& level = Level->GetTransform();
        // Room for two full loads on top of what is there: a level with 10 children reserves 10 +
        // 80 = 90.
        level.ReserveChildren(static_cast<std::size_t>(level.ChildCount()) + 2 * Capacity);
    }
    Require(magnetStack, *this, "magnetStack").SetActive(false);
    Require(magnetParticle, *this, "magnetParticle").SetActive(true);
    // The transform's own scale is left as authored until the first take.
    maxMagnetSize = IdleMagnetSize;
    maxFxSize = IdleFxSize;
}

void MagnetAreaController::OnTriggerEnter(Collider& other) {
    SceneObject& entering = other.GetSceneObject();
    // A take that finds its object or the template incomplete stops there with a warning;
    // the steps already done stay done.
    try {
        if (entering.CompareTag(GameConsts::Tags::Enemy)) {
            TakeEnemy(entering);
        }
        if (entering.CompareTag(GameConsts::Tags::Box)) {
            TakeBox(entering);
        }
    } catch (const SetupError& error) {
        // Only set-up errors end here; other exceptions pass through. A take stopped this way also
        // skips its remaining steps, BoostTest among them.
        Log::Warning(error.what());
    }
}

// Counts list entries, including those whose reference has since gone null, so an object that
// vanishes while held still takes up a place until the next throw.
std::size_t MagnetAreaController::HeldCount() const {
    return enemies.size() + boxs.size();
}

void MagnetAreaController::TakeEnemy(SceneObject& enemy) {
    // An enemy touching the area counts as magnet activity even when the area is full.
    magnetActive = true;
    // With 39 held one more fits; at 40 the newcomer is left as it is and only BoostTest runs.
    if (HeldCount() < Capacity) {
        PlayHaptic(HapticType::MediumImpact);
        enemy.SetLayer(TakenEnemyLayer);
        // The pack is found through the transform parent, so this has to happen before SetParent
        // below moves the enemy out of its pack.
        Transform* pack = enemy.GetTransform().Parent();
        Require(pack != nullptr ? pack->GetSceneObject().GetComponent<EnemyPackController>() : nullptr, *this,
                "the EnemyPackController on the parent of the entering enemy", enemy)
            .RemoveEnemy(enemy);
        PlayIfSet(AreaParticle);
        PlayIfSet(playerPowerUpFX);
        // Listed before the sound is played, so that the pitch counts the newcomer: the first take
        // asks for TakePitch(1), the second for TakePitch(2).
        enemies.emplace_back(&enemy);
        Sounds().PlayAt(Sounds().takeEnemy, enemy.GetTransform().Position(), 1.0f, SoundManager::TakePitch(HeldCount()));
        Require(playerAnimator, *this, "playerAnimator").SetBool(GameConsts::AnimatorKeywords::take, true);
        ShowHoldingLook();

        EnemyFacade& facade = RequireOn<EnemyFacade>(enemy, *this, "the EnemyFacade of the entering enemy");
        Require(facade.SkinnedMeshRenderer, facade, "SkinnedMeshRenderer").SetMaterial(flyMaterial);
        Require(facade.enemyAnimator, facade, "enemyAnimator")
            .SetBool(GameConsts::AnimatorKeywords::fly, true);
        engine::BoxCollider& collider = Require(facade.BoxCollider, facade, "BoxCollider");
        collider.SetIsTrigger(true);
        // Unlike a box, a held enemy has its collider switched off altogether; ThrowEnemy reverses
        // both settings.
        collider.SetEnabled(false);
        // While held, the enemy is moved by its controller towards moveTarget, so the navigation
        // agent must not steer the same transform. ThrowEnemy does not turn the agent on again.
        Require(facade.NavMeshAgent, facade, "NavMeshAgent").SetEnabled(false);
        Rigidbody& body = Require(facade.Rigidbody, facade, "Rigidbody");
        body.SetUseGravity(false);
        body.SetIsKinematic(true);
        EnemyController& controller = Require(facade.EnemyController, facade, "EnemyController");
        controller.move = true;
        controller.moveTarget = PickPoint(movePoints, *this, "movePoints");
        // Draws whole degrees from -51 to 51. A draw of 30 turns the enemy towards (30, 30, 30) in
        // 10 seconds and back again, over and over, until ThrowEnemy kills the tween.
        Spin(enemy.GetTransform(), Random::Range(-51, 52), 10.0f);
        // The enemy becomes a sibling of the area rather than its child, so the scale tweens in
        // Grow do not stretch the load.
        enemy.GetTransform().SetParent(GetTransform().Parent());
        Grow(0.01f, 0.01f);
    }
    BoostTest();
}

void MagnetAreaController::TakeBox(SceneObject& box) {
    if (HeldCount() < Capacity) {
        PlayHaptic(HapticType::MediumImpact);
        box.SetLayer(TakenBoxLayer);
        magnetActive = true;
        PlayIfSet(AreaParticle);
        PlayIfSet(playerPowerUpFX);
        boxs.emplace_back(&box);
        Sounds().PlayAt(Sounds().takeBox, box.GetTransform().Position(), 1.0f, SoundManager::TakePitch(HeldCount()));
        ShowHoldingLook();

        BoxController& controller = RequireOn<BoxController>(box, *this, "the BoxController of the entering box");
        // The collider stays enabled as a trigger: a carried box makes no contacts.
        Require(controller.BoxCollider, controller, "BoxCollider").SetIsTrigger(true);
        Rigidbody& body = Require(controller.Rigidbody, controller, "Rigidbody");
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        box.GetTransform().SetParent(GetTransform().Parent());
        Require(playerAnimator, *this, "playerAnimator").SetBool(GameConsts::AnimatorKeywords::take, true);
        // The point is drawn before move is raised, so the flag goes up only once there is a
        // target to move to.
        const Ref<Transform>& point = PickPoint(movePoints, *this, "movePoints");
        controller.move = true;
        controller.moveTarget = point;
        // Draws from -360 to 359 degrees over 4 seconds; linear easing keeps the turning speed
        // constant within each pass.
        Spin(box.GetTransform(), Random::Range(-360, 360), 4.0f).SetEase(Ease::Linear);
        Grow(0.03f, 0.1f);
    }
    BoostTest();
}

void MagnetAreaController::ShowHoldingLook() {
    Require(magnetStack, *this, "magnetStack").SetActive(true);
    Require(magnetParticle, *this, "magnetParticle").SetActive(false);
}

// Steps are added to the stored targets, not to the current scale, so takes that follow each other
// within the 0.1 second tween still add up. With boxes only, the area goes 0.65, 0.68, 0.71, 0.74,
// 0.77; the fifth box finds 0.77 above 0.75 and leaves it there. An enemy adds just 0.01 to each
// target.
void MagnetAreaController::Grow(float areaStep, float stackStep) {
    // The limits are tested before the addition, so the last step may pass them.
    if (maxMagnetSize <= MagnetSizeLimit) {
        maxMagnetSize += areaStep;
        Tweens::Scale(GetTransform(), maxMagnetSize, GrowSeconds);
    }
    if (maxFxSize <= FxSizeLimit) {
        maxFxSize += stackStep;
        Tweens::ScaleY(Require(magnetStack, *this, "magnetStack").GetTransform(), maxFxSize, GrowSeconds);
    }
    // Raised even when both limits are reached, because the player's Update reads it to choose
    // between a plain stop and a throw. Grow comes late in a take, so a take that fails earlier
    // does not raise it.
    objTaken = true;
    Require(cameraController, *this, "cameraController").ZoomOut();
}

void MagnetAreaController::BoostTest() {
    if (HeldCount() >= BoostCount) {
        Boost();
        // Needed for takes after the switch: the 39th take boosts, the 40th shows the stack again
        // through ShowHoldingLook, and Boost then returns at once, which leaves the hiding to this
        // line.
        Require(magnetStack, *this, "magnetStack").SetActive(false);
    }
}

// Swaps the holding look for the powered one and gives each held object a new target from the
// powered lists. ThrowVelocity reads the same target, so a boost also changes the directions of
// the next throw.
void MagnetAreaController::Boost() {
    if (boost) {
        return;
    }
    Require(cameraController, *this, "cameraController").ShakeStart();
    Sounds().PlayAt(Sounds().boost, GetTransform().Position());
    Require(magnetStack, *this, "magnetStack").SetActive(false);
    Require(magnetParticle, *this, "magnetParticle").SetActive(false);
    Require(poweredMagnet, *this, "poweredMagnet").SetActive(true);
    Require(realMagnet, *this, "realMagnet").SetActive(false);
    for (const Ref<SceneObject>& enemy : enemies) {
        // A held object can be gone by now; its entry stays in the list as a null reference and is
        // passed over, here and in Throw.
        if (!enemy) {
            continue;
        }
        EnemyController& controller = RequireOn<EnemyController>(*enemy, *this, "the EnemyController of the held enemy");
        controller.moveTarget = PickPoint(poweredMovePointsEnemy, *this, "poweredMovePointsEnemy");
        controller.move = true;
    }
    for (const Ref<SceneObject>& box : boxs) {
        if (!box) {
            continue;
        }
        BoxController& controller = RequireOn<BoxController>(*box, *this, "the BoxController of the held box");
        const Ref<Transform>& point = PickPoint(poweredMovePointsBox, *this, "poweredMovePointsBox");
        controller.move = true;
        controller.moveTarget = point;
    }
    // Set last: if a missing part stops the switch halfway, the flag stays down and the next
    // BoostTest tries again.
    boost = true;
}

void MagnetAreaController::Throw() {
    PlayHaptic(HapticType::Warning);
    // The gain depends on the size of the load, so it has to be read before the lists are cleared
    // below.
    Sounds().PlayAt(Sounds().throwAll, GetTransform().Position(), SoundManager::ThrowGain(HeldCount()));
    for (const Ref<SceneObject>& enemy : enemies) {
        if (enemy) {
            ThrowEnemy(*enemy);
        }
    }
    for (const Ref<SceneObject>& box : boxs) {
        if (box) {
            ThrowBox(*box);
        }
    }
    Require(playerAnimator, *this, "playerAnimator").SetBool(GameConsts::AnimatorKeywords::take, false);
    // Cleared only after both loops, which walk these lists. The static objTaken is not touched
    // here; the player's LateThrow lowers it after this throw.
    enemies.clear();
    boxs.clear();
    magnetActive = false;
    boost = false;
    // The idle look is restored in full whether or not the load was boosted, so an unpowered throw
    // ends in the same state as a powered one.
    Require(magnetStack, *this, "magnetStack").SetActive(false);
    Require(magnetParticle, *this, "magnetParticle").SetActive(true);
    Require(poweredMagnet, *this, "poweredMagnet").SetActive(false);
    Require(realMagnet, *this, "realMagnet").SetActive(true);
    Require(cameraController, *this, "cameraController").ShakeStop();
}

// The direction comes from the object's own move point, so a load spreads as its points are
// turned. With forward (0, 0, 1), up (0, 1, 0) and a draw of 3 the result is (0, 3, 50). The held
// component is passed so that a missing target is reported against it.
Vector3 MagnetAreaController::ThrowVelocity(const Ref<Transform>& moveTarget, const Component& held) const {
    const Vector3 forward = Require(moveTarget, held, "moveTarget").Forward();
    const Vector3 up = GetTransform().Up();
    return forward * ThrowSpeed + up * static_cast<float>(Random::Range(0, 5));
}

void MagnetAreaController::ThrowEnemy(SceneObject& enemy) {
    StopIfSet(AreaParticle);
    StopIfSet(playerPowerUpFX);
    EnemyFacade& facade = RequireOn<EnemyFacade>(enemy, *this, "the EnemyFacade of the held enemy");
    Require(facade.TrailRenderer, facade, "TrailRenderer").SetEnabled(true);
    Rigidbody& body = Require(facade.Rigidbody, facade, "Rigidbody");
    // A kinematic body does not answer to forces, so it must be dynamic before AddForce below.
    body.SetIsKinematic(false);
    Require(facade.enemyAnimator, facade, "enemyAnimator")
        .SetBool(GameConsts::AnimatorKeywords::flight, true);
    // A half turn about the vertical axis, from the raw quaternion (0, -180, 0, 0) made unit length.
    enemy.GetTransform().SetRotation(glm::normalize(Quaternion{0.0f, 0.0f, -180.0f, 0.0f}));
    EnemyController& controller = Require(facade.EnemyController, facade, "EnemyController");
    body.AddForce(ThrowVelocity(controller.moveTarget, controller), ForceMode::VelocityChange);
    // Leaves the hierarchy it was carried in, so that it no longer follows that parent's movement.
    enemy.GetTransform().SetParent(&Require(Level, *this, "Level").GetTransform());
    engine::BoxCollider& collider = Require(facade.BoxCollider, facade, "BoxCollider");
    collider.SetEnabled(true);
    collider.SetIsTrigger(false);
    body.SetUseGravity(true);
    controller.move = false;
    SkinnedMeshRenderer& renderer = Require(facade.SkinnedMeshRenderer, facade, "SkinnedMeshRenderer");
    renderer.SetMaterial(thrownMaterial);
    // Keeps impacts from turning the body, so the enemy holds the half turn set above while it
    // flies.
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    if (InteractableItem* marker = enemy.GetComponent<InteractableItem>()) {
        GetWorld().Destroy(*marker);
    }
    // Runs on the enemy's own controller, by method name, rather than on this area, which the
    // player deactivates right after the throw.
    Invoke(&controller, "DestroyMe", 5.0f);
    // The spin loops without end, so it would go on turning the thrown enemy if it were not killed
    // here.
    Tweens::Kill(enemy.GetTransform());
    maxMagnetSize = IdleMagnetSize;
    // Only the target goes back to 3; the stack itself gets its new height at the next Grow. One
    // enemy in the load is enough for this, whereas after ten boxes alone the target stays near 4
    // and the next load grows from there.
    maxFxSize = IdleFxSize;
    Tweens::Scale(GetTransform(), IdleMagnetSize, GrowSeconds);
}

void MagnetAreaController::ThrowBox(SceneObject& box) {
    StopIfSet(AreaParticle);
    BoxController& controller = RequireOn<BoxController>(box, *this, "the BoxController of the held box");
    Rigidbody& body = Require(controller.Rigidbody, controller, "Rigidbody");
    body.SetIsKinematic(false);
    body.SetUseGravity(true);
    body.AddForce(ThrowVelocity(controller.moveTarget, controller), ForceMode::VelocityChange);
    Require(controller.BoxCollider, controller, "BoxCollider").SetIsTrigger(false);
    // Started on the box's controller, so the routine belongs to the box and not to this area,
    // which is switched off after the throw.
    controller.StartRoutine(controller.LayerChange(), "LayerChange");
    controller.move = false;
    Tweens::Kill(box.GetTransform());
    box.GetTransform().SetParent(&Require(Level, *this, "Level").GetTransform());
    // The stack keeps its height: boxes only reset the area.
    maxMagnetSize = IdleMagnetSize;
    Tweens::Scale(GetTransform(), IdleMagnetSize, GrowSeconds);
}
