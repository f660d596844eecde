/*
 * Builds the tween for a rectangle's anchored position from the preset's settings. The base class
 * stores the target and calls Prepare, which resolves the end value against the current position
 * and then picks shake, punch or plain move.
 */
#include "game/tween/DOAnchorMover.h"
#include "engine/core/TypeBuilder.h"

#include "engine/ui/RectTransformTweens.h"

namespace Tarvel::DOTween {

// The strings are the names the fields are registered under, so renaming a member leaves them as
// they are.
void DOAnchorMover::Describe(engine::TypeBuilder<DOAnchorMover>& type) {
    type.Field("TargetPosition", &DOAnchorMover::TargetPosition);
    type.Field("Type", &DOAnchorMover::Type);
    type.Field("Vibrato", &DOAnchorMover::Vibrato);
    type.Field("Elasticity", &DOAnchorMover::Elasticity);
    type.Field("Randomness", &DOAnchorMover::Randomness);
    type.Field("Fadeout", &DOAnchorMover::Fadeout);
    type.Field("From", &DOAnchorMover::From);
    type.Field("SetFromPosition", &DOAnchorMover::SetFromPosition);
    type.Field("FromPosition", &DOAnchorMover::FromPosition);
    type.Field("SnapValues", &DOAnchorMover::SnapValues);
}

engine::Tween DOAnchorMover::Prepare() {
    engine::RectTransform& target = Target();
    const engine::Vector2 end = TargetPosition.GetValue(target.AnchoredPosition());
    // Shake and punch return early, so From, SetFromPosition and FromPosition affect the plain
    // move only.
    if (Type == DOType::Shake) {
        return engine::Tweens::ShakeAnchorPos(target, Duration, end, Vibrato, Randomness, SnapValues,
                                              Fadeout);
    }
    if (Type == DOType::Punch) {
        return engine::Tweens::PunchAnchorPos(target, end, Duration, Vibrato, static_cast<float>(Elasticity),
                                              SnapValues);
    }
    engine::Tween move = engine::Tweens::AnchorPos(target, end, Duration, SnapValues);
    // With the rectangle at x 10 and an end of 50, From alone runs from 50 back to 10; with
    // SetFromPosition and a FromPosition of 0 it runs from 0 to 50.
    if (From) {
        SetFromPosition ? move.From(FromPosition) : move.From();
    }
    return move;
}

} // namespace Tarvel::DOTween
