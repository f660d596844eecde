/*
 * Combines colour with tint and narrows a hit test from the displayed rectangle to the element's
 * shape, which derived classes refine through ShapeContains.
 */
#include "engine/ui/Graphic.h"
#include "engine/core/TypeBuilder.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Describe(TypeBuilder<Graphic>& type) {
    type.Field("color", &Graphic::color);
    type.Field("raycastTarget", &Graphic::raycastTarget);
}

Color Graphic::DisplayedColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

RectTransform* Graphic::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(&GetTransform());
}

bool Graphic::HitTest(Vector2 canvasPoint) const {
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr) {
        return false;
    }
    const Rect displayed = rect->DisplayedRect();
    // The size checks also keep the division below from dividing by zero.
    if (!displayed.Contains(canvasPoint) || displayed.width <= 0.0f || displayed.height <= 0.0f) {
        return false;
    }
    // In a 200 by 40 rectangle starting at (100, 50), the point (150, 60) becomes (0.25, 0.25).
    const Vector2 local = (canvasPoint - displayed.Min()) / displayed.Size();
    return ShapeContains(local, displayed.Size());
}

} // namespace engine
