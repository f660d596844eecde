/*
 * Describes the shared duration field and makes the base Prepare throw, with the asset path in the
 * message or, when that is empty, a note that the asset was made in code.
 */
#include "game/tween/DOTween.h"
#include "engine/core/TypeBuilder.h"

#include <stdexcept>

namespace Tarvel::DOTween {

void DOTween::Describe(engine::TypeBuilder<DOTween>& type) {
    type.Field("Duration", &DOTween::Duration);
}

engine::Tween DOTween::Prepare(engine::Component*) {
    throw std::logic_error("DOTween::Prepare is not implemented: play one of its concrete presets (" +
                           (AssetPath().empty() ? std::string("an asset made in code") : AssetPath()) + ")");
}

} // namespace Tarvel::DOTween
