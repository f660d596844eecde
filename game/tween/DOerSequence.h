#pragma once

#include "engine/assets/ResponseList.h"
#include "engine/core/Reflected.h"
#include "game/tween/DOer.h"
#include "game/tween/TweenEnums.h"

namespace Tarvel::DOTween {

// One entry of a sequence preset: a preset played on its own target and
// added by DOerType, or a callback placed in the timeline.
struct DOerSequence {
    static void Describe(engine::TypeBuilder<DOerSequence>& type);

    Tarvel::DOTween::DOerType DOerType = Tarvel::DOTween::DOerType::Append;
    // Seconds into the sequence, for Insert and InsertCallback.
    float insertTime = 0.0f;
    // Run by the callback kinds (empty: nothing).
    engine::ResponseList callback;
    Tarvel::DOTween::DOer DOer;
};

} // namespace Tarvel::DOTween
