/*
 * Narrows the component given to a play down to a transform and stores it before the preset builds
 * its tween; a component of another type becomes null, which Target() reports.
 */
#include "game/tween/DOTransform.h"

#include "engine/core/SetupError.h"

namespace Tarvel::DOTween {

engine::Tween DOTransform::Prepare(engine::Component* component) {
    _target = dynamic_cast<engine::Transform*>(component);
    return Prepare();
}

engine::Transform& DOTransform::Target() const {
    if (!_target) {
        throw engine::SetupError("the tween preset " + AssetPath() + " needs a transform as its target");
    }
    return *_target;
}

} // namespace Tarvel::DOTween
