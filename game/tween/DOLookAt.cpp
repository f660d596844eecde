/*
 * Builds a look-at tween straight from the preset's settings; unlike the movers, it reads nothing
 * from the target's current state, and Target() throws when there is no usable target.
 */
#include "game/tween/DOLookAt.h"
#include "engine/core/TypeBuilder.h"

#include "engine/tween/TransformTweens.h"

namespace Tarvel::DOTween {

void DOLookAt::Describe(engine::TypeBuilder<DOLookAt>& type) {
    type.Field("TargetPosition", &DOLookAt::TargetPosition);
    type.Field("AxisConstraint", &DOLookAt::AxisConstraint);
    type.Field("Up", &DOLookAt::Up);
}

engine::Tween DOLookAt::Prepare() {
    return engine::Tweens::LookAt(Target(), TargetPosition, Duration, AxisConstraint, Up);
}

} // namespace Tarvel::DOTween
