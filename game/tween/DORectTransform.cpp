/*
 * Narrows the played component to a rectangle and keeps it for the derived class, which fetches it
 * through Target().
 */
#include "game/tween/DORectTransform.h"

#include "engine/core/SetupError.h"

namespace Tarvel::DOTween {

engine::Tween DORectTransform::Prepare(engine::Component* component) {
    // A null component or one of another type gives null here; the error is raised once Prepare()
    // asks for the target.
    _target = dynamic_cast<engine::RectTransform*>(component);
    return Prepare();
}

engine::RectTransform& DORectTransform::Target() const {
    if (!_target) {
        throw engine::SetupError("the tween preset " + AssetPath() +
                                 " needs a rectangle transform as its target");
    }
    return *_target;
}

} // namespace Tarvel::DOTween
