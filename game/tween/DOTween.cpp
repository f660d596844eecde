/*
 * Holds the duration shared by single-tween presets and rejects a bare instance on loading and on
 * playing.
 */
#include "game/tween/DOTween.h"
#include "engine/core/Assert.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeBuilder.h"

#include <typeinfo>

namespace Tarvel::DOTween {

void DOTween::Describe(engine::TypeBuilder<DOTween>& type) {
    type.Field("Duration", &DOTween::Duration);
}

void DOTween::OnLoaded(const engine::ReadContext& context) {
    // Compares the exact runtime type, so derived presets that inherit this method pass.
    if (typeid(*this) == typeid(DOTween)) {
        context.Fail("a plain DOTween cannot be played: use one of its presets (DOMover, DOScaler, ...)");
    }
}

engine::Tween DOTween::Prepare(engine::Component*) {
    ENGINE_ASSERT(false, "a plain DOTween was played: play one of its concrete presets");
    return {};
}

} // namespace Tarvel::DOTween
