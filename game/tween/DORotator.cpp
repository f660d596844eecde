/*
 * Registers the settings of a rotation preset and builds its tween from Euler angles. The current
 * angles, local or world, go through TargetRotation to give the end value, and Type then picks a
 * shake, a punch or a plain turn.
 */
#include "game/tween/DORotator.h"
#include "engine/core/TypeBuilder.h"

#include "engine/tween/TransformTweens.h"

namespace Tarvel::DOTween {

void DORotator::Describe(engine::TypeBuilder<DORotator>& type) {
    type.Field("TargetRotation", &DORotator::TargetRotation);
    DescribeShape(type);
    type.Field("RotateMode", &DORotator::RotateMode);
    DescribeFrom(type);
    type.Field("SetFromRotation", &DORotator::SetFromRotation);
    type.Field("FromRotation", &DORotator::FromRotation);
    type.Field("IsLocal", &DORotator::IsLocal);
}

engine::Tween DORotator::Prepare() {
    engine::Transform& target = Target();
    const engine::Vector3 current = IsLocal ? target.LocalEulerAngles() : target.EulerAngles();
    const engine::Vector3 end = TargetRotation.GetValue(current);
    if (Type == DOType::Shake) {
        return engine::Tweens::ShakeRotation(target, Duration, end, Vibrato, Randomness, Fadeout);
    }
    if (Type == DOType::Punch) {
        return engine::Tweens::PunchRotation(target, end, Duration, Vibrato, static_cast<float>(Elasticity));
    }
    // RotateMode and the From settings reach this plain turn only. At 0 degrees with an end of 90,
    // From alone turns 90 to 0; a FromRotation of 30 turns 30 to 90.
    engine::Tween turn = IsLocal ? engine::Tweens::LocalRotate(target, end, Duration, RotateMode)
                                 : engine::Tweens::Rotate(target, end, Duration, RotateMode);
    if (From) {
        SetFromRotation ? turn.From(FromRotation) : turn.From();
    }
    return turn;
}

} // namespace Tarvel::DOTween
