#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenEnums.h"

namespace engine {

// Settings that can be applied to any tween at once (Tween::SetAs): the
// ease with its shape, the loops and the delay. Defaults leave a tween as made.
struct TweenParams {
    Ease ease = Ease::Unset;
    EaseOptions easeOptions;
    // 0 and 1 play once; negative loops endlessly.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    float delaySeconds = 0.0f;
};

} // namespace engine
