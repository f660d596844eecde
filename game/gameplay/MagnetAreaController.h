#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflected.h"

#include <cstddef>
#include <vector>

namespace engine {
class Animator;
class Material;
class ParticleSystem;
} // namespace engine
class CameraController;
class UImanager;

// The trigger volume around the player that takes enemies and boxes (at
// most 40 held), flies them to move points, turns powered at 39 held and
// throws everything outward when the player lets go.
class MagnetAreaController : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<MagnetAreaController, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<MagnetAreaController>& type);

    // The idle look; the growth targets start at 0.65 (area) and 3 (stack).
    void Start() override;
    // The take of an entering enemy or box.
    void OnTriggerEnter(engine::Collider& other) override;
    // Switches to powered mode, once per load.
    void Boost();
    // Throws everything held; runs from the player's throw event.
    void Throw();

    // The most the magnet holds, and the count at which it turns powered.
    static constexpr std::size_t Capacity = 40;
    static constexpr std::size_t BoostCount = 39;

    // The magnet holds something; cleared by the player's LateThrow, not at level set-up.
    inline static bool objTaken = false;
    // An enemy has touched the area or a box was taken since the last throw.
    inline static bool magnetActive = false;

    std::vector<engine::Ref<engine::Transform>> movePoints;
    std::vector<engine::Ref<engine::Transform>> poweredMovePointsEnemy;
    std::vector<engine::Ref<engine::Transform>> poweredMovePointsBox;
    // Held objects in the order taken (run-time).
    std::vector<engine::Ref<engine::SceneObject>> enemies;
    std::vector<engine::Ref<engine::SceneObject>> boxs;
    engine::AssetRef<engine::Material> flyMaterial;
    engine::AssetRef<engine::Material> deadMaterial;
    // What thrown enemies wear: deadMaterial darkened, made once at Start so that a throw makes no material.
    engine::AssetRef<engine::Material> thrownMaterial;
    engine::Ref<engine::ParticleSystem> AreaParticle;
    engine::Ref<engine::ParticleSystem> playerPowerUpFX;
    // Run-time targets of the area's uniform scale and the stack's vertical scale.
    float maxMagnetSize = 0.0f;
    float maxFxSize = 0.0f;
    engine::Ref<engine::SceneObject> poweredMagnet;
    engine::Ref<::CameraController> cameraController;
    bool boost = false;
    engine::Ref<engine::SceneObject> magnetStack;
    engine::Ref<engine::SceneObject> magnetParticle;
    engine::Ref<UImanager> uiManager;
    engine::Ref<engine::SceneObject> realMagnet;
    // The placed level's root; thrown objects become its children.
    engine::Ref<engine::SceneObject> Level;

private:
    std::size_t HeldCount() const;
    void TakeEnemy(engine::SceneObject& enemy);
    void TakeBox(engine::SceneObject& box);
    // magnetStack on, magnetParticle off.
    void ShowHoldingLook();
    // One take's growth of the area and the stack (each only while under its
    // limit), then the flag and the wider view.
    void Grow(float areaStep, float stackStep);
    // Powered mode once 39 or more are held, with the stack hidden again.
    void BoostTest();
    // F × 50 + U × k: F the move point's forward axis, U this area's up axis, k drawn in 0..4.
    engine::Vector3 ThrowVelocity(const engine::Ref<engine::Transform>& moveTarget,
                                  const engine::Component& held) const;
    void ThrowEnemy(engine::SceneObject& enemy);
    void ThrowBox(engine::SceneObject& box);

    engine::Ref<engine::Animator> playerAnimator;
};
