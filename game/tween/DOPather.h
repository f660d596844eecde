#pragma once

#include "game/tween/DOTransform.h"

#include <vector>

namespace Tarvel::DOTween {

// Moves the target (world or local position) along waypoints.
class DOPather : public DOTransform {
public:
    using Reflected = engine::ReflectedClass<DOPather, DOTransform>;
    static void Describe(engine::TypeBuilder<DOPather>& type);

    std::vector<engine::Vector3> Path;
    engine::PathType PathType = engine::PathType::Linear;
    engine::PathMode PathMode = engine::PathMode::Ignore;
    int Resolution = 10;
    // The colour authoring tools draw the path in.
    engine::Color PathColor{0.0f, 1.0f, 0.0f, 1.0f};
    bool IsLocal = false;

protected:
    engine::Tween Prepare() override;
};

} // namespace Tarvel::DOTween
