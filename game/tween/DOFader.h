#pragma once

#include "game/tween/DOTween.h"

namespace Tarvel::DOTween {

// Fades an interface graphic (an image or a text label) to `TargetAlpha`;
// with From it is placed at `TargetAlpha` at once and fades back to the
// alpha it had, as a panel that fades in.
class DOFader : public DOTween {
public:
    using Reflected = engine::ReflectedClass<DOFader, Tarvel::DOTween::DOTween>;
    static void Describe(engine::TypeBuilder<DOFader>& type);

    float TargetAlpha = 0.0f;
    bool From = false;

protected:
    engine::Tween Prepare(engine::Component* component) override;
};

} // namespace Tarvel::DOTween
