/*
 * Removes its own object through a single delayed call by name, so the string in Start must match
 * the one Describe registers.
 */
#include "game/gameplay/Destroyer.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/World.h"

namespace {
constexpr float LifetimeSeconds = 1.0f;
}

void Destroyer::Describe(engine::TypeBuilder<Destroyer>& type) {
    type.Method("DestroySelf", &Destroyer::DestroySelf);
}

void Destroyer::Start() {
    engine::Invoke(this, "DestroySelf", LifetimeSeconds);
}

void Destroyer::DestroySelf() {
    GetWorld().Destroy(GetSceneObject());
}
