#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflected.h"

namespace engine {
class Template;
}
class EnemyFacade;
class EnemyPackController;

// An enemy's behaviour: the flight to its move point while held, and the
// outcomes of its contacts (the player, water, another enemy, a box).
class EnemyController : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<EnemyController, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<EnemyController>& type);

    // Finds the pack on the parent; the flying speed is 5 metres per second.
    void Start() override;
    // The flight to moveTarget.
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    // One step towards moveTarget, never past it.
    void GoMovePoint();
    // The delayed death of a thrown enemy or one killed by a prop (called by name).
    void DestroyMe();
    // Removes the enemy with its effect (called by name).
    void DestroyFX();

    engine::AssetRef<engine::Template> deadFX;
    engine::AssetRef<engine::Template> destroyFX;
    // Run-time: flying to moveTarget (set by the magnet area).
    bool move = false;
    engine::Ref<engine::Transform> moveTarget;
    float moveSpeed = 0.0f;
    engine::Ref<EnemyFacade> enemyFacade;
    // The pack on the enemy's parent before its first frame; kept when re-parented.
    engine::Ref<EnemyPackController> enemyPackController;

private:
    // The contact outcomes, by the touched body's tag.
    void ReachPlayer(engine::SceneObject& player);
    void DrownIn();
    void KillWith(engine::SceneObject& other);
    void KnockedOutByBox();
};
