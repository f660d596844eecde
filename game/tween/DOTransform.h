#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/tween/DOTween.h"

namespace Tarvel::DOTween {

// A single-tween preset played on a transform (a rectangle transform is one too).
class DOTransform : public DOTween {
public:
    using Reflected = engine::ReflectedClass<DOTransform, Tarvel::DOTween::DOTween>;
    static void Describe(engine::TypeBuilder<DOTransform>&) {}

protected:
    engine::Tween Prepare(engine::Component* component) override;
    // Makes the tween for `_target`.
    virtual engine::Tween Prepare() = 0;
    // `_target`, or a SetupError naming the preset when it is missing.
    engine::Transform& Target() const;

    // The target of the current or last play.
    engine::Ref<engine::Transform> _target;
};

} // namespace Tarvel::DOTween
