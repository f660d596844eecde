#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

// The powered magnet, shown while the magnet area is boosted: knocks every
// enemy it touches away along its own forward axis.
class PoweredMagnetAreaController : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<PoweredMagnetAreaController, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<PoweredMagnetAreaController>&) {}

    // An enemy's body gets a velocity change of 15 metres per second along the forward axis.
    void OnCollisionEnter(const engine::Collision& collision) override;
};
