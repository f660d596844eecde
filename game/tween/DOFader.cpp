/*
 * Builds a tween that drives a graphic's colour through a getter and a setter, changing the alpha
 * towards TargetAlpha. The closures hold the graphic by Ref and test it at each call.
 */
#include "game/tween/DOFader.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/SetupError.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace Tarvel::DOTween {

void DOFader::Describe(engine::TypeBuilder<DOFader>& type) {
    type.Field("TargetAlpha", &DOFader::TargetAlpha).Range(0.0, 1.0);
    type.Field("From", &DOFader::From);
}

engine::Tween DOFader::Prepare(engine::Component* component) {
    auto* graphic = dynamic_cast<engine::Graphic*>(component);
    // The cast yields null for a null component as well as for one of another type, so both end in
    // this error.
    if (graphic == nullptr) {
        throw engine::SetupError("the tween preset " + AssetPath() +
                                 " needs an image or a text label as its target");
    }
    const engine::Ref<engine::Graphic> target(graphic);
    // Once the Ref is empty, the getter answers with a default colour and the setter does nothing.
    engine::Tween fade = engine::Tweens::ToAlpha([target] { return target ? target->GetColor() : engine::Color{}; },
                                                 [target](const engine::Color& color) {
                                                     if (target) {
                                                         target->SetColor(color);
                                                     }
                                                 },
                                                 TargetAlpha, Duration)
                             .SetTarget(*graphic);
    if (From) {
        fade.From();
    }
    return fade;
}

} // namespace Tarvel::DOTween
