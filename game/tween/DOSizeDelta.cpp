/*
 * Registers the settings of a size-delta preset and builds its tween, resolving the end value
 * against the rectangle's current size delta.
 */
#include "game/tween/DOSizeDelta.h"
#include "engine/core/TypeBuilder.h"

#include "game/tween/RectTransformTweens.h"

namespace Tarvel::DOTween {

void DOSizeDelta::Describe(engine::TypeBuilder<DOSizeDelta>& type) {
    type.Field("TargetSizeDelta", &DOSizeDelta::TargetSizeDelta);
    type.Field("From", &DOSizeDelta::From);
    type.Field("SetFromSizeDelta", &DOSizeDelta::SetFromSizeDelta);
    type.Field("FromSizeDelta", &DOSizeDelta::FromSizeDelta);
    type.Field("SnapValues", &DOSizeDelta::SnapValues);
}

engine::Tween DOSizeDelta::Prepare() {
    engine::RectTransform& target = Target();
    const engine::Vector2 end = TargetSizeDelta.GetValue(target.SizeDelta());
    engine::Tween resize = RectTransformTweens::SizeDelta(target, end, Duration, SnapValues);
    if (From) {
        // From a width of 100 with an end of 200, From alone runs 200 to 100; a FromSizeDelta of 0
        // runs 0 to 200.
        SetFromSizeDelta ? resize.From(FromSizeDelta) : resize.From();
    }
    return resize;
}

} // namespace Tarvel::DOTween
