#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflected.h"

namespace engine {
class ParticleSystem;
}

// Water's splash: a body that comes into contact with the water (a box or a
// thrown enemy falling in) throws up `count` drops of `effect` where it
// touched. Belongs on the water's object, beside its collider.
class Splash : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<Splash, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<Splash>& type);

    void OnCollisionEnter(const engine::Collision& collision) override;

    engine::Ref<engine::ParticleSystem> effect;
    int count = 16;
};
