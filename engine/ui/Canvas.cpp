/*
 * Works out how many screen pixels a canvas unit covers, gathers the canvas's graphics for drawing
 * and hit tests, and keeps the canvas listed with the event system while it is enabled. Size and
 * the conversions between pixels and units rest on ScaleFactor, which is computed from the current
 * screen at each call.
 */
#include "engine/ui/Canvas.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Field("referenceResolution", &Canvas::referenceResolution);
    type.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight).Range(0.0, 1.0);
    type.Field("matchShorterSide", &Canvas::matchShorterSide);
    type.Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::ScaleFactor() const {
    const Vector2 screen = Screen::Of(GetWorld()).Size();
    // A side of zero or less would break the divisions and logarithms below.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    if (matchShorterSide) {
        return std::min(screen.x, screen.y) / std::min(referenceResolution.x, referenceResolution.y);
    }
    // Blending in log space keeps the blend symmetric: a screen twice as wide
    // and half as tall as the reference scales by 1 at a match of 0.5.
    const float widthLog = std::log2(screen.x / referenceResolution.x);
    const float heightLog = std::log2(screen.y / referenceResolution.y);
    const float match = Math::Clamp01(matchWidthOrHeight);
    // With a 1080 by 1920 reference, a 2160 by 1920 screen has logs of 1 and 0; a match of 0.5
    // gives 2 to the power 0.5, about 1.41.
    return std::exp2(widthLog + (heightLog - widthLog) * match);
}

Vector2 Canvas::Size() const {
    return Screen::Of(GetWorld()).Size() / ScaleFactor();
}

bool Canvas::IsRootCanvas() const {
    // Starts at the parent, so the canvas does not find itself.
    for (const Transform* node = GetTransform().Parent(); node != nullptr; node = node->Parent()) {
        if (node->GetSceneObject().GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}


Canvas::GraphicList Canvas::GraphicsInDrawOrder() const {
    GraphicList found;
    GetSceneObject().VisitComponentsInChildren<Graphic>(
        [&found](Graphic& graphic) {
            if (graphic.Enabled()) {
                found.push_back(&graphic);
            }
        },
        false);
    // Nothing is sorted here: the drawing order is the order of the visit.
    return found;
}

void Canvas::OnEnable() {
    EventSystem::Of(GetWorld()).AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (EventSystem* events = GetWorld().FindSystem<EventSystem>()) {
        events->RemoveCanvas(*this);
    }
}

} // namespace engine
