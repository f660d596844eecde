#include "game/gameplay/Destroyer.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/World.h"
#include "engine/fx/FxSystem.h"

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
    // A pooled effect waits for its next spawn; anything else is destroyed.
    engine::FxSystem::Of(GetWorld()).Effects().Finish(GetSceneObject());
}
