#pragma once

#include "game/tween/DOTransform.h"
#include "game/tween/SelectiveVector3.h"
#include "game/tween/TweenEnums.h"

namespace Tarvel::DOTween {

// Turns the target to Euler angles in degrees (world or local), or punches
// or shakes its local angles; optionally from the angles back or from given ones.
class DORotator : public DOTransform {
public:
    using Reflected = engine::ReflectedClass<DORotator, DOTransform>;
    static void Describe(engine::TypeBuilder<DORotator>& type);

    General::SelectiveVector3 TargetRotation;
    DOType Type = DOType::Default;
    int Vibrato = 10;
    int Elasticity = 1;
    float Randomness = 90.0f;
    bool Fadeout = true;
    engine::RotateMode RotateMode = engine::RotateMode::Fast;
    bool From = false;
    bool SetFromRotation = false;
    engine::Vector3 FromRotation{0.0f};
    bool IsLocal = false;

protected:
    engine::Tween Prepare() override;
};

} // namespace Tarvel::DOTween
