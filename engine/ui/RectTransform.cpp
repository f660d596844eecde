/*
 * Computes an interface rectangle on demand in two stages. Layout recurses up through the parents'
 * unscaled rectangles to a canvas or the screen; display then composes the scales along the chain
 * of rectangles, each about its own pivot. Nothing is cached here, so a changed field or parent
 * shows in the next query.
 */
#include "engine/ui/RectTransform.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::anchorMin);
    type.Field("anchorMax", &RectTransform::anchorMax);
    type.Field("pivot", &RectTransform::pivot);
    type.Field("anchoredPosition", &RectTransform::anchoredPosition);
    type.Field("sizeDelta", &RectTransform::sizeDelta);
}

const Canvas* RectTransform::OwnRootCanvas() const {
    if (!HasOwner()) {
        return nullptr;
    }
    const Canvas* canvas = GetSceneObject().GetComponent<Canvas>();
    return canvas != nullptr && canvas->IsRootCanvas() ? canvas : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    // The walk starts at this element, so one on the canvas's own object finds that canvas.
    for (const Transform* node = this; node != nullptr; node = node->Parent()) {
        if (Canvas* canvas = node->GetSceneObject().GetComponent<Canvas>();
            canvas && canvas->IsRootCanvas()) {
            return canvas;
        }
    }
    return nullptr;
}

Rect RectTransform::ParentRect() const {
    const Transform* parent = Parent();
    if (const auto* parentRect = dynamic_cast<const RectTransform*>(parent)) {
        return parentRect->CanvasRect();
    }
    if (parent != nullptr) {
        // A plain transform has no rectangle: a canvas on its object serves instead, otherwise the
        // screen does, without looking further up.
        if (const Canvas* canvas = parent->GetSceneObject().GetComponent<Canvas>()) {
            return canvas->CanvasRect();
        }
    }
    const Vector2 screen = HasOwner() ? Screen::Of(GetWorld()).Size() : Vector2{0.0f};
    return {0.0f, 0.0f, screen.x, screen.y};
}

Rect RectTransform::CanvasRect() const {
    if (const Canvas* canvas = OwnRootCanvas()) {
        return canvas->CanvasRect();
    }
    const Rect parent = ParentRect();
    const Vector2 low = parent.Min() + anchorMin * parent.Size();
    const Vector2 high = parent.Min() + anchorMax * parent.Size();
    const Vector2 size = (high - low) + sizeDelta;
    // In an 800-wide parent starting at 0, anchors of 0.5, a size delta of 100, a pivot of 0.5 and
    // an anchored x of 20 put the pivot at 420 and the left edge at 370.
    const Vector2 pivotPoint = low + (high - low) * pivot + anchoredPosition;
    const Vector2 corner = pivotPoint - size * pivot;
    return {corner.x, corner.y, size.x, size.y};
}

Vector2 RectTransform::PivotPoint() const {
    const Rect rect = CanvasRect();
    return rect.Min() + rect.Size() * pivot;
}

Affine2 RectTransform::ParentContentToCanvas() const {
    if (OwnRootCanvas() != nullptr) {
        return {};
    }
    // A plain transform as parent ends the chain, so scales above it are not applied.
    if (const auto* parentRect = dynamic_cast<const RectTransform*>(Parent())) {
        return parentRect->ContentToCanvas();
    }
    return {};
}

Affine2 RectTransform::ContentToCanvas() const {
    // A root canvas is never scaled by its own transform: it always covers the screen.
    if (OwnRootCanvas() != nullptr) {
        return {};
    }
    const Vector2 scale{LocalScale().x, LocalScale().y};
    const Vector2 around = PivotPoint();
    // The offset keeps the pivot fixed: scale 2 about 100 gives -100, so 100 stays at 100 and 150
    // goes to 200.
    const Affine2 own{scale, around - around * scale};
    return ParentContentToCanvas().Then(own);
}

Rect RectTransform::DisplayedRect() const {
    return ContentToCanvas().Apply(CanvasRect());
}

} // namespace engine
