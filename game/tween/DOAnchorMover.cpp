/*
 * Registers the settings of an anchored-position preset and builds its tween. Prepare gives the
 * rectangle's current anchored position to TargetPosition to get the end value, then returns early
 * for a shake or a punch, so the From settings act on the plain move alone.
 */
#include "game/tween/DOAnchorMover.h"
#include "engine/core/TypeBuilder.h"

#include "game/tween/RectTransformTweens.h"

namespace Tarvel::DOTween {

void DOAnchorMover::Describe(engine::TypeBuilder<DOAnchorMover>& type) {
    type.Field("TargetPosition", &DOAnchorMover::TargetPosition);
    DescribeShape(type);
    DescribeFrom(type);
    type.Field("SetFromPosition", &DOAnchorMover::SetFromPosition);
    type.Field("FromPosition", &DOAnchorMover::FromPosition);
    type.Field("SnapValues", &DOAnchorMover::SnapValues);
}

engine::Tween DOAnchorMover::Prepare() {
    engine::RectTransform& target = Target();
    const engine::Vector2 end = TargetPosition.GetValue(target.AnchoredPosition());
    if (Type == DOType::Shake) {
        return RectTransformTweens::ShakeAnchorPos(target, Duration, end, Vibrato, Randomness, SnapValues,
                                                   Fadeout);
    }
    if (Type == DOType::Punch) {
        return RectTransformTweens::PunchAnchorPos(target, end, Duration, Vibrato,
                                                   static_cast<float>(Elasticity), SnapValues);
    }
    engine::Tween move = RectTransformTweens::AnchorPos(target, end, Duration, SnapValues);
    if (From) {
        // With the anchor at x 10 and an end of 50, From alone runs 50 to 10, while a FromPosition
        // of 0 runs 0 to 50.
        SetFromPosition ? move.From(FromPosition) : move.From();
    }
    return move;
}

} // namespace Tarvel::DOTween
