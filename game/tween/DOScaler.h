#pragma once

#include "game/tween/DOTransform.h"
#include "game/tween/SelectiveVector3.h"
#include "game/tween/TweenEnums.h"

namespace Tarvel::DOTween {

// Scales the target's local scale to a value, or punches or shakes it;
// optionally from the value back or from a given one.
class DOScaler : public DOTransform {
public:
    using Reflected = engine::ReflectedClass<DOScaler, DOTransform>;
    static void Describe(engine::TypeBuilder<DOScaler>& type);

    General::SelectiveVector3 TargetScale;
    DOType Type = DOType::Default;
    int Vibrato = 10;
    int Elasticity = 1;
    float Randomness = 90.0f;
    bool Fadeout = true;
    bool From = false;
    bool SetFromScale = false;
    engine::Vector3 FromScale{0.0f};

protected:
    engine::Tween Prepare() override;
};

} // namespace Tarvel::DOTween
