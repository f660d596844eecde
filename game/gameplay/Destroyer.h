#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Reflected.h"

// Ends its own object one second of game time after the object's first
// frame (a spawned effect goes back to its world's pool, anything else is
// destroyed); placed on effect objects that would otherwise linger.
class Destroyer : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<Destroyer, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<Destroyer>& type);

    void Start() override;

private:
    // A delayed call rather than a routine, so that an effect deactivated in
    // the meantime still goes.
    void DestroySelf();
};
