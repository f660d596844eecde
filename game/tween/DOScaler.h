#pragma once

#include "game/tween/DOTransform.h"
#include "game/tween/PunchShakeSettings.h"
#include "game/tween/SelectiveVector3.h"
#include "game/tween/TweenEnums.h"

namespace Tarvel::DOTween {

// Scales the target's local scale to a value, or punches or shakes it;
// optionally from the value back or from a given one.
class DOScaler : public DOTransform, public PunchShakeSettings {
public:
    using Reflected = engine::ReflectedClass<DOScaler, DOTransform>;
    static void Describe(engine::TypeBuilder<DOScaler>& type);

    General::SelectiveVector3 TargetScale;
    bool SetFromScale = false;
    engine::Vector3 FromScale{0.0f};

protected:
    engine::Tween Prepare() override;
};

} // namespace Tarvel::DOTween
