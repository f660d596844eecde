#pragma once

#include "game/tween/DOTransform.h"
#include "game/tween/SelectiveVector3.h"

namespace Tarvel::DOTween {

// Jumps the target to a position (world or local); the tween is a sequence.
class DOJumper : public DOTransform {
public:
    using Reflected = engine::ReflectedClass<DOJumper, DOTransform>;
    static void Describe(engine::TypeBuilder<DOJumper>& type);

    General::SelectiveVector3 EndPosition;
    float JumpPower = 0.0f;
    int JumpCount = 0;
    bool SnapValues = false;
    bool IsLocal = false;

protected:
    engine::Tween Prepare() override;
};

} // namespace Tarvel::DOTween
