#pragma once

#include "game/tween/DOBase.h"
#include "game/tween/DOerSequence.h"

#include <vector>

namespace Tarvel::DOTween {

// A preset whose tween is a sequence of other presets, each played on its
// own target, and of callbacks. Its ease (linear when unset), loops and
// delay apply to the whole sequence; the component it is played on is not used.
class DOSequence : public DOBase {
public:
    using Reflected = engine::ReflectedClass<DOSequence, DOBase>;
    static void Describe(engine::TypeBuilder<DOSequence>& type);

    // In timeline-building order.
    std::vector<DOerSequence> DOers;

protected:
    engine::Tween Prepare(engine::Component* component) override;
};

} // namespace Tarvel::DOTween
