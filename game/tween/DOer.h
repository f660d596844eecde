#pragma once

#include "engine/assets/ResponseList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflected.h"
#include "engine/tween/Tween.h"
#include "game/tween/DOBase.h"

namespace Tarvel::DOTween {

// One playable entry: a preset, the component it plays on, and the
// responses run when its tween starts and completes (empty lists: none).
struct DOer {
    static void Describe(engine::TypeBuilder<DOer>& type);

    DOer() = default;
    DOer(engine::Ref<engine::Component> target, engine::AssetRef<DOBase> tween, engine::ResponseList onStart,
         engine::ResponseList onComplete)
        : Target(std::move(target)), Tween(std::move(tween)), OnStart(std::move(onStart)),
          OnComplete(std::move(onComplete)) {}

    engine::Ref<engine::Component> Target;
    engine::AssetRef<DOBase> Tween;
    engine::ResponseList OnStart;
    engine::ResponseList OnComplete;

    // Plays the preset on the target and attaches the two response lists.
    // Throws a SetupError when there is no preset.
    engine::Tween Play(const std::string& entryName) const;
};

} // namespace Tarvel::DOTween
