#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Reflected.h"

// Breaking glass: when the fractured pane appears (its object activated), each
// piece with a body of its own flies out from the pane's middle at `speed`
// metres per second, `lift` more upwards, to alternate sides of the pane, and
// tumbles. Belongs on the object that holds the pieces.
class ShardBurst : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<ShardBurst, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<ShardBurst>& type);

    void OnEnable() override;

    float speed = 3.0f;
    float lift = 2.0f;
};
