#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflected.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
class Material;
} // namespace engine
class EnemyFacade;

// A pack of enemies (its direct children): notices the player within two
// radii and, once play has started, chases it over the navigation mesh;
// counts itself out when its last enemy has left.
class EnemyPackController : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<EnemyPackController, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<EnemyPackController>& type);

    // Counts the pack in and collects its members.
    void Start() override;
    // Stop or detect and chase, then the empty-pack test.
    void Update() override;
    void TargetDetect();
    void LongTargetDetect();
    // The grey copy of `material` made at Start for the members that wear it; null for any other.
    engine::AssetRef<engine::Material> DarkenedCopyOf(const engine::AssetRef<engine::Material>& material) const;
    // Takes `enemy` out of the living members (its first entry; nothing when absent).
    void RemoveEnemy(const engine::SceneObject& enemy);
    // The pack under `level` whose members stand on average nearest to `point`; nullptr when none has any.
    static EnemyPackController* NearestTo(const engine::SceneObject& level, const engine::Vector3& point);

    // Packs that still have enemies; reset to 0 by the level set-up.
    inline static std::int32_t PackCount = 0;
    // The game is over for the packs, which stop their enemies.
    inline static bool isGameFinish = false;

    // Inner (running) and outer (walking) detection radii in metres, designer range 0 to 100.
    float radius = 5.0f;
    float longRadius = 5.0f;
    std::vector<engine::Ref<engine::SceneObject>> enemies;
    bool once = false;
    engine::Ref<engine::Collider> target;
    bool targetDetected = false;
    bool longTargetDetected = false;
    // Navigation speeds in metres per second.
    float closeEnemySpeed = 3.5f;
    float longEnemySpeed = 0.5f;

private:
    // The collider tagged "Player" that a sphere query around the pack finds last, or nullptr.
    engine::Collider* FindPlayer(float sphereRadius) const;
    // TargetDetect then LongTargetDetect, as a frame makes them.
    void DetectPlayer();
    EnemyFacade& FacadeOf(engine::SceneObject& enemy) const;
    void StopEnemies();
    // Sets the animator parameter on every member and sends the enabled agents after the target.
    void Chase(std::int32_t animatorParameter, float speed);

    // Each material the members wore at Start beside its grey copy, so that a kill makes no material.
    std::vector<std::pair<engine::AssetRef<engine::Material>, engine::AssetRef<engine::Material>>> darkenedCopies;
};
