#pragma once

#include "game/tween/DORectTransform.h"
#include "game/tween/SelectiveVector2.h"

namespace Tarvel::DOTween {

// Changes a rectangle's size delta; optionally from the size back or from a given one.
class DOSizeDelta : public DORectTransform {
public:
    using Reflected = engine::ReflectedClass<DOSizeDelta, DORectTransform>;
    static void Describe(engine::TypeBuilder<DOSizeDelta>& type);

    General::SelectiveVector2 TargetSizeDelta;
    bool From = false;
    bool SetFromSizeDelta = false;
    engine::Vector2 FromSizeDelta{0.0f};
    bool SnapValues = false;

protected:
    engine::Tween Prepare() override;
};

} // namespace Tarvel::DOTween
