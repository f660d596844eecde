/*
 * Builds a jump from the target's present position to the resolved end, in world or local space.
 */
#include "game/tween/DOJumper.h"
#include "engine/core/TypeBuilder.h"

#include "engine/tween/TransformTweens.h"

namespace Tarvel::DOTween {

void DOJumper::Describe(engine::TypeBuilder<DOJumper>& type) {
    type.Field("EndPosition", &DOJumper::EndPosition);
    type.Field("JumpPower", &DOJumper::JumpPower);
    type.Field("JumpCount", &DOJumper::JumpCount);
    type.Field("SnapValues", &DOJumper::SnapValues);
    type.Field("IsLocal", &DOJumper::IsLocal);
}

engine::Tween DOJumper::Prepare() {
    engine::Transform& target = Target();
    // The current position must be in the space the jump runs in: under an unrotated, unscaled
    // parent at x 10, a child at local x 2 reads as 2 locally and 12 in the world.
    const engine::Vector3 current = IsLocal ? target.LocalPosition() : target.Position();
    const engine::Vector3 end = EndPosition.GetValue(current);
    return IsLocal ? engine::Tweens::LocalJump(target, end, JumpPower, JumpCount, Duration, SnapValues)
                   : engine::Tweens::Jump(target, end, JumpPower, JumpCount, Duration, SnapValues);
}

} // namespace Tarvel::DOTween
