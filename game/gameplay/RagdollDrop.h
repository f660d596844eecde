#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflected.h"

class RagdollHandler;

// Switches a character to ragdoll `delaySeconds` after its first frame: a
// test-bed helper for scenes that show a ragdoll falling.
class RagdollDrop : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<RagdollDrop, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<RagdollDrop>& type);
    void Start() override;

    engine::Ref<RagdollHandler> handler;
    float delaySeconds = 0.5f;
};
