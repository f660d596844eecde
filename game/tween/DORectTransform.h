#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/tween/DOTween.h"

namespace Tarvel::DOTween {

// A single-tween preset played on an interface rectangle.
class DORectTransform : public DOTween {
public:
    using Reflected = engine::ReflectedClass<DORectTransform, Tarvel::DOTween::DOTween>;
    static void Describe(engine::TypeBuilder<DORectTransform>&) {}

protected:
    engine::Tween Prepare(engine::Component* component) override;
    virtual engine::Tween Prepare() = 0;
    // `_target`, or a SetupError naming the preset when it is missing.
    engine::RectTransform& Target() const;

    // The target of the current or last play.
    engine::Ref<engine::RectTransform> _target;
};

} // namespace Tarvel::DOTween
