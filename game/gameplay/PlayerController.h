#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflected.h"

#include <cstdint>

namespace engine {
class Animator;
class BoxCollider;
class Joystick;
class ParticleSystem;
class Rigidbody;
} // namespace engine
class CameraController;
class GameEvent;
class RagdollHandler;
class UImanager;

// The player character: steers from the joystick, keeps the magnet area on
// while steering, starts the throw when the joystick is let go with a load,
// and falls as a ragdoll when an enemy reaches it.
class PlayerController : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<PlayerController, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<PlayerController>& type);

    // Allows movement (canMove).
    void Start() override;
    // Steering, release and the start of a throw.
    void Update() override;
    // Moves while steering; otherwise holds the body still.
    void FixedUpdate() override;
    // One movement step of the physics step.
    void Move();
    // The second half of a throw, called by name 0.2 s after the release.
    void LateThrow();
    // Reached by an enemy: dead, collider off, ragdoll on, loss panel shown.
    void PlayerDead();

    // The player steers in the current frame (written per frame, read per physics step).
    inline static bool move = false;
    // Set before the first frame of any player; the physics step does nothing while false.
    inline static bool canMove = false;
    // The player has been reached by an enemy; reset by the level set-up.
    inline static bool playerDead = false;

    engine::Ref<engine::Rigidbody> thisRigidbody;
    engine::Ref<::RagdollHandler> RagdollHandler;
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<engine::Joystick> joystick;
    // Metres per second at full deflection of one axis.
    float moveSpeed = 0.0f;
    // Turning factor: the slerp fraction per physics step is step × rotateSpeed.
    std::int32_t rotateSpeed = 0;
    bool once = false;
    // The joystick was deflected last frame: a new deflection is a fresh touch.
    bool steered = false;
    engine::Ref<engine::Animator> playerAnimator;
    engine::AssetRef<GameEvent> ScreenUpEvent;
    engine::Ref<engine::SceneObject> MagnetArea;
    engine::Ref<::CameraController> cameraController;
    engine::Ref<UImanager> uiManager;
    engine::Ref<engine::SceneObject> lostPanel;
    engine::Ref<engine::ParticleSystem> pushParticle;

private:
    // Deactivates the joystick's background element; the joystick shows it again when touched.
    void HideJoystickBackground();
};
