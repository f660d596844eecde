/*
 * Turns a preset into a running tween: the derived class builds it in Prepare, and the settings
 * common to all presets are laid over it afterwards.
 */
#include "game/tween/DOBase.h"
#include "engine/core/TypeBuilder.h"

#include "engine/tween/TransformTweens.h"

namespace Tarvel::DOTween {

void DOBase::Describe(engine::TypeBuilder<DOBase>& type) {
    type.Field("Delay", &DOBase::Delay);
    type.Field("Ease", &DOBase::Ease);
    type.Field("LoopCount", &DOBase::LoopCount);
    type.Field("LoopType", &DOBase::LoopType);
}

engine::Tween DOBase::PlayTween(engine::Component* component) {
    engine::Tween tween = Prepare(component);
    // Applying to an empty handle does nothing.
    tween.SetAs(GetTweenParams());
    return tween;
}

engine::TweenParams DOBase::GetTweenParams() const {
    engine::TweenParams params;
    params.ease = Ease;
    // An untouched 0 becomes one play; other counts pass through, so 3 stays 3 and -1 stays
    // endless.
    params.loops = LoopCount == 0 ? 1 : LoopCount;
    params.loopType = LoopType;
    params.delaySeconds = Delay;
    return params;
}

void DOBase::TestPlay(engine::Component* component) {
    // Earlier tweens go first, so that they don't compete with the new one for the same component.
    if (component != nullptr) {
        engine::Tweens::Kill(*component);
    }
    PlayTween(component);
}

} // namespace Tarvel::DOTween
