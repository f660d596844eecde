/*
 * Shows a drag hint, a blinking text and a hand image moving along a curve, until the primary
 * pointer goes down. Awake checks the linked objects, caches the hand's rectangle and starts the
 * blink. Update then places the hand from the world time and, on a press, deactivates the infinity
 * image, this component's object and the text's object.
 */
#include "game/ui/HandGesture.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SetupError.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <cmath>
#include <string_view>

void HandGesture::Describe(engine::TypeBuilder<HandGesture>& type) {
    type.Field("_dragText", &HandGesture::_dragText);
    type.Field("_handImage", &HandGesture::_handImage);
    type.Field("_infinityImage", &HandGesture::_infinityImage);
    type.Field("_radiusCos", &HandGesture::_radiusCos);
    type.Field("_radiusSin", &HandGesture::_radiusSin);
    type.Field("_rateCos", &HandGesture::_rateCos);
    type.Field("_rateSin", &HandGesture::_rateSin);
    type.Field("_offset", &HandGesture::_offset);
}

namespace {

// Being noreturn, it ends Awake at the first missing setting, so the code after each check can use
// the reference.
[[noreturn]] void MissingSetting(const HandGesture& gesture, std::string_view what) {
    throw engine::SetupError(gesture.GetSceneObject().Path() + ": HandGesture needs " + std::string(what));
}

} // namespace

void HandGesture::Awake() {
    if (!_dragText) {
        MissingSetting(*this, "its _dragText set");
    }
    if (!_handImage || !_infinityImage) {
        MissingSetting(*this, !_handImage ? "its _handImage set" : "its _infinityImage set");
    }
    _handRect = _handImage->GetRectTransform();
    if (!_handRect) {
        MissingSetting(*this, "_handImage on an object with a RectTransform");
    }
    // The tween's functions outlive this call, so they capture this handle by value instead of the
    // component. They test it on each use: once the text is gone, reads give a default colour and
    // writes are dropped.
    engine::Ref<engine::TextLabel> text = _dragText;
    // Set before the tween is made, so the blink starts from opaque text whatever alpha the label
    // had.
    text->SetAlpha(1.0f);
    _blink = engine::Tweens::ToAlpha([text] { return text ? text->GetColor() : engine::Color{}; },
                                     [text](const engine::Color& color) {
                                         if (text) {
                                             text->SetColor(color);
                                         }
                                     },
                                     0.5f, 1.0f)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetTarget(*text);
}

// Each axis swings with its own radius and rate around _offset. With radii of 100, _rateCos 1 and
// _rateSin 2, the hand is at (100, 0) at 0 s, (70.7, 100) at pi/4 s, (0, 0) at pi/2 s and (-100,
// 0) at pi s, which traces a figure eight.
engine::Vector2 HandGesture::HandPosition(double seconds) const {
    // Double precision keeps the phase exact after hours of play.
    const double x = _radiusCos * std::cos(_rateCos * seconds);
    const double y = _radiusSin * std::sin(_rateSin * seconds);
    return engine::Vector2{static_cast<float>(x), static_cast<float>(y)} + _offset;
}

void HandGesture::Update() {
    engine::World& world = engine::World::Current();
    if (_handRect) {
        // The position follows from the current time, not from summed steps, so a slow frame moves
        // the hand further along the same path without bending it.
        _handRect->SetAnchoredPosition(HandPosition(world.GetTime().Now()));
    }
    if (!engine::Input::Of(world).PrimaryPointerWentDown()) {
        return;
    }
    _infinityImage->GetSceneObject().SetActive(false);
    // Deactivating its own object does not leave the running method, so the text, which may sit on
    // another object, is still switched off below.
    GetSceneObject().SetActive(false);
    _dragText->GetSceneObject().SetActive(false);
}
