#pragma once

#include "game/tween/DOTransform.h"
#include "game/tween/PunchShakeSettings.h"
#include "game/tween/SelectiveVector3.h"
#include "game/tween/TweenEnums.h"

namespace Tarvel::DOTween {

// Turns the target to Euler angles in degrees (world or local), or punches
// or shakes its local angles; optionally from the angles back or from given ones.
class DORotator : public DOTransform, public PunchShakeSettings {
public:
    using Reflected = engine::ReflectedClass<DORotator, DOTransform>;
    static void Describe(engine::TypeBuilder<DORotator>& type);

    General::SelectiveVector3 TargetRotation;
    engine::RotateMode RotateMode = engine::RotateMode::Fast;
    bool SetFromRotation = false;
    engine::Vector3 FromRotation{0.0f};
    bool IsLocal = false;

protected:
    engine::Tween Prepare() override;
};

} // namespace Tarvel::DOTween
