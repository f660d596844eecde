#pragma once

#include "engine/core/Reflected.h"
#include "game/tween/DOer.h"
#include "game/tween/TweenEnums.h"

#include <string>

namespace Tarvel::DOTween {

// One named entry of a tweener.
struct NamedDOer {
    static void Describe(engine::TypeBuilder<NamedDOer>& type);

    // The key of the tweener's record.
    std::string tweenName;
    DOer tween;
    PlayOptions playOptions = PlayOptions::DontPlay;
    // Stored only; no operation reads it.
    KillOptions killOptions = KillOptions::Default;
};

} // namespace Tarvel::DOTween
