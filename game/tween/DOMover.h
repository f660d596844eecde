#pragma once

#include "game/tween/DOTransform.h"
#include "game/tween/PunchShakeSettings.h"
#include "game/tween/SelectiveVector3.h"
#include "game/tween/TweenEnums.h"

namespace Tarvel::DOTween {

// Moves the target to a position (world or local), or punches or shakes its
// local position; optionally from a position back or from a given one.
class DOMover : public DOTransform, public PunchShakeSettings {
public:
    using Reflected = engine::ReflectedClass<DOMover, DOTransform>;
    static void Describe(engine::TypeBuilder<DOMover>& type);

    General::SelectiveVector3 TargetPosition;
    bool SetFromPosition = false;
    engine::Vector3 FromPosition{0.0f};
    bool IsLocal = false;
    bool SnapValues = false;

protected:
    engine::Tween Prepare() override;
};

} // namespace Tarvel::DOTween
