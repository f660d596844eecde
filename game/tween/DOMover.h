#pragma once

#include "game/tween/DOTransform.h"
#include "game/tween/SelectiveVector3.h"
#include "game/tween/TweenEnums.h"

namespace Tarvel::DOTween {

// Moves the target to a position (world or local), or punches or shakes its
// local position; optionally from a position back or from a given one.
class DOMover : public DOTransform {
public:
    using Reflected = engine::ReflectedClass<DOMover, DOTransform>;
    static void Describe(engine::TypeBuilder<DOMover>& type);

    General::SelectiveVector3 TargetPosition;
    DOType Type = DOType::Default;
    // Vibrato, Elasticity, Randomness and Fadeout shape punches and shakes only.
    int Vibrato = 10;
    int Elasticity = 1;
    float Randomness = 90.0f;
    bool Fadeout = true;
    bool From = false;
    bool SetFromPosition = false;
    engine::Vector3 FromPosition{0.0f};
    bool IsLocal = false;
    bool SnapValues = false;

protected:
    engine::Tween Prepare() override;
};

} // namespace Tarvel::DOTween
