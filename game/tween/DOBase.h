#pragma once

#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Reflected.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenParams.h"

namespace Tarvel::DOTween {

// A tween preset: a shared, read-only description of one animation that is
// played on a target component. Playing makes a new independent tween each
// time; the preset keeps no reference to it. Untouched settings hold zero.
class DOBase : public engine::DataAsset {
public:
    using Reflected = engine::ReflectedClass<DOBase, engine::DataAsset>;
    static void Describe(engine::TypeBuilder<DOBase>& type);

    // Seconds to wait before the tween starts.
    float Delay = 0.0f;
    engine::Ease Ease = engine::Ease::Unset;
    // 0 plays once; -1 or less loops endlessly.
    int LoopCount = 0;
    engine::LoopType LoopType = engine::LoopType::Restart;

    // Plays the preset on `component`: the tween made for it, with the
    // preset's own ease, loops and delay. An empty handle when the tweening
    // library declines (a punch or shake of duration 0). Throws a SetupError
    // for a missing or wrong target; a plain DOTween asserts.
    engine::Tween PlayTween(engine::Component* component);

    // Run when the asset is loaded or enabled.
    virtual void OnEnable() {}

protected:
    virtual engine::Tween Prepare(engine::Component* component) = 0;
    engine::TweenParams GetTweenParams() const;

private:
    // An authoring aid: kills every tween of `component` and plays the preset on it.
    void TestPlay(engine::Component* component);
};

} // namespace Tarvel::DOTween
