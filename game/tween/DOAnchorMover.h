#pragma once

#include "game/tween/DORectTransform.h"
#include "game/tween/PunchShakeSettings.h"
#include "game/tween/SelectiveVector2.h"
#include "game/tween/TweenEnums.h"

namespace Tarvel::DOTween {

// Moves a rectangle's anchored position, or punches or shakes it; optionally
// from the position back or from a given one.
class DOAnchorMover : public DORectTransform, public PunchShakeSettings {
public:
    using Reflected = engine::ReflectedClass<DOAnchorMover, DORectTransform>;
    static void Describe(engine::TypeBuilder<DOAnchorMover>& type);

    General::SelectiveVector2 TargetPosition;
    bool SetFromPosition = false;
    engine::Vector2 FromPosition{0.0f};
    bool SnapValues = false;

protected:
    engine::Tween Prepare() override;
};

} // namespace Tarvel::DOTween
