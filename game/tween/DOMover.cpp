/*
 * Registers the settings of a position preset and builds its tween in world or local space. Shake
 * and punch return before the From settings are looked at; the plain move goes on to apply them.
 */
#include "game/tween/DOMover.h"
#include "engine/core/TypeBuilder.h"

#include "engine/tween/TransformTweens.h"

namespace Tarvel::DOTween {

void DOMover::Describe(engine::TypeBuilder<DOMover>& type) {
    type.Field("TargetPosition", &DOMover::TargetPosition);
    DescribeShape(type);
    DescribeFrom(type);
    type.Field("SetFromPosition", &DOMover::SetFromPosition);
    type.Field("FromPosition", &DOMover::FromPosition);
    type.Field("IsLocal", &DOMover::IsLocal);
    type.Field("SnapValues", &DOMover::SnapValues);
}

engine::Tween DOMover::Prepare() {
    engine::Transform& target = Target();
    // Read in the same space that the move below writes, since an end value worked out from the
    // other space would be off under a displaced parent.
    const engine::Vector3 current = IsLocal ? target.LocalPosition() : target.Position();
    const engine::Vector3 end = TargetPosition.GetValue(current);
    if (Type == DOType::Shake) {
        return engine::Tweens::ShakePosition(target, Duration, end, Vibrato, Randomness, SnapValues, Fadeout);
    }
    if (Type == DOType::Punch) {
        return engine::Tweens::PunchPosition(target, end, Duration, Vibrato, static_cast<float>(Elasticity),
                                             SnapValues);
    }
    engine::Tween move = IsLocal ? engine::Tweens::LocalMove(target, end, Duration, SnapValues)
                                 : engine::Tweens::Move(target, end, Duration, SnapValues);
    if (From) {
        // From x 2 with an end of 5, From alone runs 5 to 2; a FromPosition of 0 runs 0 to 5.
        SetFromPosition ? move.From(FromPosition) : move.From();
    }
    return move;
}

} // namespace Tarvel::DOTween
