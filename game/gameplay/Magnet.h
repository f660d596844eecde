#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Reflected.h"

namespace engine {
class Collider;
}

// A force field that, every physics step, pushes the bodies around its
// object towards it (or away from it) with a constant force, or with one
// shaped by the distance in realism mode. Forces are continuous forces in
// newtons, applied by the physics step to the body of each overlapping
// collider's object.
class Magnet : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<Magnet, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<Magnet>& type);

    // A field in a scene only ever acts on objects that carry an InteractableItem.
    void Start() override;
    void FixedUpdate() override;

    // Pushes the body of `collider`'s object, unless that object is within innerRadius.
    void attractOrRepel(engine::Collider& collider);

    float magnetForce = 15.0f;
    bool enable = true;
    bool attract = true;
    // Metres from the field's position.
    float innerRadius = 2.0f;
    float outerRadius = 5.0f;
    bool onlyAffectInteractableItems = false;
    bool realismMode = false;
};
