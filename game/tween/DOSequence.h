#pragma once

#include "engine/core/ReadContext.h"
#include "game/tween/DOBase.h"
#include "game/tween/DOerSequence.h"

#include <vector>

namespace Tarvel::DOTween {

// A preset whose tween is a sequence of other presets, each played on its
// own target, and of callbacks. Its ease (linear when unset), loops and
// delay apply to the whole sequence; the component it is played on is not
// used. One that reaches a ring of sequence presets (one containing itself,
// directly or through others) is refused when loaded and when played.
class DOSequence : public DOBase {
public:
    using Reflected = engine::ReflectedClass<DOSequence, DOBase>;
    static void Describe(engine::TypeBuilder<DOSequence>& type);

    // In timeline-building order.
    std::vector<DOerSequence> DOers;

    // A ring of sequence presets reachable from this one through its
    // entries (each containing the next, the last one the first again), or
    // empty when there is none. Such presets would nest without end.
    std::vector<const DOSequence*> FindRing() const;

    // Refuses, when loaded, a preset that closes such a ring (an AssetError
    // naming its file). The refused preset lets go of its entries, so the
    // shared references that made the ring are freed.
    void OnLoaded(const engine::ReadContext& context) override;

protected:
    engine::Tween Prepare(engine::Component* component) override;
};

} // namespace Tarvel::DOTween
