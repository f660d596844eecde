#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflected.h"
#include "engine/core/Routine.h"

namespace engine {
class BoxCollider;
class Rigidbody;
} // namespace engine

// A box the magnet area can take, carry and throw; water destroys it, and
// once it lies still after a throw it moves to the resting layer 12.
class BoxController : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<BoxController, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<BoxController>& type);

    // Carrying speed 5 metres per second; finds the box's collider and body.
    void Start() override;
    // Carries the box towards moveTarget while move is set.
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    // Started by name after a throw: every 0.1 s, moves a sleeping box to layer 12 and ends.
    engine::Routine LayerChange();
    void GoMovePoint();

    bool move = false;
    engine::Ref<engine::Transform> moveTarget;
    engine::Ref<engine::BoxCollider> BoxCollider;
    engine::Ref<engine::Rigidbody> Rigidbody;

private:
    float moveSpeed = 0.0f;
};
