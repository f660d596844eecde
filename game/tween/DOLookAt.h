/*
 * Declares a preset that turns a transform to face a fixed point.
 */
#pragma once

#include "game/tween/DOTransform.h"

namespace Tarvel::DOTween {

// Turns the target towards a world point.
class DOLookAt : public DOTransform {
public:
    using Reflected = engine::ReflectedClass<DOLookAt, DOTransform>;
    static void Describe(engine::TypeBuilder<DOLookAt>& type);

    // Used as it stands, without being resolved against the target's current position.
    engine::Vector3 TargetPosition{0.0f};
    engine::AxisConstraint AxisConstraint = engine::AxisConstraint::None;
    // The y axis unless the preset sets another.
    engine::Vector3 Up{0.0f, 1.0f, 0.0f};

protected:
    engine::Tween Prepare() override;
};

} // namespace Tarvel::DOTween
