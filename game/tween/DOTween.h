#pragma once

#include "game/tween/DOBase.h"

namespace Tarvel::DOTween {

// The base of the single-tween presets; a plain DOTween asset cannot be played.
class DOTween : public DOBase {
public:
    using Reflected = engine::ReflectedClass<DOTween, DOBase>;
    static void Describe(engine::TypeBuilder<DOTween>& type);

    // Seconds of one loop.
    float Duration = 0.0f;

    // A plain DOTween asset is an asset error: only its presets play.
    void OnLoaded(const engine::ReadContext& context) override;

protected:
    // Code that plays a plain DOTween has a bug: asserts, and plays nothing.
    engine::Tween Prepare(engine::Component* component) override;
};

} // namespace Tarvel::DOTween
