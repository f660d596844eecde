/*
 * Turns joystick deflection into movement and its release into a throw. Update samples the stick
 * each frame and sets the static move flag, which FixedUpdate reads to either step the character
 * or hold it still. Releasing with a load, as told by MagnetAreaController::objTaken, starts the
 * attack and schedules LateThrow, which raises the event, lowers that flag and switches the magnet
 * area off. PlayerDead sets a flag that makes Update ignore the stick from then on.
 */
#include "game/services/SoundManager.h"
#include "game/gameplay/PlayerController.h"
#include "engine/core/TypeBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/events/GameEvent.h"
#include "game/frame/GameConsts.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/MagnetAreaController.h"
#include "game/gameplay/RagdollHandler.h"
#include "game/gameplay/SetupChecks.h"
#include "game/ui/UImanager.h"

using namespace engine;
using SetupChecks::Require;

// LateThrow has to be registered under exactly this name, because Update schedules it by string.
void PlayerController::Describe(TypeBuilder<PlayerController>& type) {
    type.Field("thisRigidbody", &PlayerController::thisRigidbody);
    type.Field("RagdollHandler", &PlayerController::RagdollHandler);
    type.Field("boxCollider", &PlayerController::boxCollider);
    type.Field("joystick", &PlayerController::joystick);
    type.Field("moveSpeed", &PlayerController::moveSpeed);
    type.Field("rotateSpeed", &PlayerController::rotateSpeed);
    type.Field("playerAnimator", &PlayerController::playerAnimator);
    type.Field("ScreenUpEvent", &PlayerController::ScreenUpEvent);
    type.Field("MagnetArea", &PlayerController::MagnetArea);
    type.Field("cameraController", &PlayerController::cameraController);
    type.Field("uiManager", &PlayerController::uiManager);
    type.Field("lostPanel", &PlayerController::lostPanel);
    type.Field("pushParticle", &PlayerController::pushParticle);
    type.Method("Move", &PlayerController::Move);
    type.Method("LateThrow", &PlayerController::LateThrow);
    type.Method("PlayerDead", &PlayerController::PlayerDead);
}

void PlayerController::Start() {
    canMove = true;
}

void PlayerController::Update() {
    const Joystick& stick = Require(joystick, *this, "joystick");
    const bool steering = stick.Horizontal() != 0.0f || stick.Vertical() != 0.0f;
    Animator& animator = Require(playerAnimator, *this, "playerAnimator");
    SceneObject& magnetArea = Require(MagnetArea, *this, "MagnetArea");
    // Plays on the first deflected frame only; steered still holds the previous frame's state here
    // and is updated just below, before any of the early returns.
    if (steering && !steered && !playerDead) {
        SoundManager::Instance()->Play(SoundManager::Instance()->joystickTouch);
    }
    steered = steering;
    // A dead player falls through even with the stick deflected, so death acts like a release: a
    // load still held is thrown.
    if (steering && !playerDead) {
        UImanager::gameStart = true;
        move = true;
        animator.SetBool(GameConsts::AnimatorKeywords::move, true);
        once = true;
        magnetArea.SetActive(true);
        return;
    }
    if (!MagnetAreaController::objTaken) {
        HideJoystickBackground();
        move = false;
        animator.SetBool(GameConsts::AnimatorKeywords::move, false);
        magnetArea.SetActive(false);
        return;
    }
    // Lets one release start one throw. objTaken stays true until LateThrow runs 0.2 seconds
    // later, about 12 frames at 60 per second, and those frames end here with the magnet area
    // still active.
    if (!once) {
        return;
    }
    // The first idle frame after steering with a load: the attack plays now
    // and the throw itself follows once the swing has come round.
    HideJoystickBackground();
    move = false;
    animator.SetBool(GameConsts::AnimatorKeywords::move, false);
    animator.Play("Base Layer.Attack", 0, 0.25f);
    Invoke(this, "LateThrow", 0.2f);
    once = false;
}

void PlayerController::FixedUpdate() {
    if (!canMove) {
        return;
    }
    if (move) {
        Move();
        return;
    }
    Rigidbody& body = Require(thisRigidbody, *this, "thisRigidbody");
    // Takes away any speed gained from collisions, so that the idle character does not drift or
    // spin.
    body.SetVelocity(Vector3{0.0f});
    body.SetAngularVelocity(Vector3{0.0f});
}

void PlayerController::Move() {
    const Joystick& stick = Require(joystick, *this, "joystick");
    // Not normalised: a diagonal deflection moves faster, as players expect of this control.
    const Vector3 direction{stick.Horizontal(), 0.0f, stick.Vertical()};
    const float step = GetWorld().GetTime().DeltaTime();
    Transform& transform = GetTransform();
    // A zero vector has no heading to look along, so the present rotation is kept.
    if (direction != Vector3{0.0f}) {
        const Quaternion towards = Math::LookRotation(direction, Math::Up());
        // With a rotateSpeed of 10 and a step of 0.02 the character covers 0.2 of the remaining
        // turn; the clamp stops large products from turning it past the target.
        const float fraction = Math::Clamp01(step * static_cast<float>(rotateSpeed));
        transform.SetRotation(Math::Slerp(transform.Rotation(), towards, fraction));
    }
    transform.SetPosition(transform.Position() + direction * (moveSpeed * step));
}

// The event comes first, while the magnet area is still active. Lowering objTaken afterwards sends
// later idle frames into Update's plain stop instead of another throw.
void PlayerController::LateThrow() {
    if (pushParticle) {
        pushParticle->Play();
    }
    // The magnet area's throw answers this event (a listener in the level template).
    Require(ScreenUpEvent, *this, "ScreenUpEvent").Invoke();
    Require(cameraController, *this, "cameraController").ZoomIn();
    MagnetAreaController::objTaken = false;
    Require(MagnetArea, *this, "MagnetArea").SetActive(false);
}

// The move flag is not cleared here; the next Update does that once it finds playerDead set.
void PlayerController::PlayerDead() {
    playerDead = true;
    SoundManager::Instance()->Play(SoundManager::Instance()->lossSting);
    Require(boxCollider, *this, "boxCollider").SetEnabled(false);
    Require(RagdollHandler, *this, "RagdollHandler").EnableRagdoll();
    Require(lostPanel, *this, "lostPanel").SetActive(true);
}

void PlayerController::HideJoystickBackground() {
    const RectTransform* background = Require(joystick, *this, "joystick").Background();
    // A joystick without a background is accepted, while a missing joystick is a set-up error.
    if (background != nullptr) {
        background->GetSceneObject().SetActive(false);
    }
}
