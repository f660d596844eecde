/*
 * Registers the settings of a scale preset and builds its tween, working on the local scale
 * throughout. Shake and punch take the resolved value as their strength and return before From is
 * considered.
 */
#include "game/tween/DOScaler.h"
#include "engine/core/TypeBuilder.h"

#include "engine/tween/TransformTweens.h"

namespace Tarvel::DOTween {

void DOScaler::Describe(engine::TypeBuilder<DOScaler>& type) {
    type.Field("TargetScale", &DOScaler::TargetScale);
    DescribeShape(type);
    DescribeFrom(type);
    type.Field("SetFromScale", &DOScaler::SetFromScale);
    type.Field("FromScale", &DOScaler::FromScale);
}

engine::Tween DOScaler::Prepare() {
    engine::Transform& target = Target();
    const engine::Vector3 end = TargetScale.GetValue(target.LocalScale());
    if (Type == DOType::Shake) {
        return engine::Tweens::ShakeScale(target, Duration, end, Vibrato, Randomness, Fadeout);
    }
    if (Type == DOType::Punch) {
        return engine::Tweens::PunchScale(target, end, Duration, Vibrato, static_cast<float>(Elasticity));
    }
    engine::Tween scale = engine::Tweens::Scale(target, end, Duration);
    // At scale 1 with an end of 0, From alone grows the target from 0 back to 1.
    if (From) {
        SetFromScale ? scale.From(FromScale) : scale.From();
    }
    return scale;
}

} // namespace Tarvel::DOTween
