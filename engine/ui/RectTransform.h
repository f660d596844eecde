#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Reflected.h"
#include "engine/core/Transform.h"

namespace engine {

class Canvas;

// The transform of an interface element: a rectangle placed relative to its
// parent's rectangle. The anchors are fractions of the parent's rectangle
// (minimum and maximum corner); the anchored position moves the pivot away
// from the anchors' reference point and the size delta adds to the size the
// anchors span. The pivot is the fraction of the element's own rectangle
// that sits at that point, and the centre of its scaling.
//
// Layout comes from these fields alone: the inherited local position and
// rotation do not move the rectangle. The local scale (x and y) of this and
// of every rectangle above it scales the drawn and hit-tested rectangle
// about each pivot. Units are canvas units (reference pixels), origin at the
// canvas's bottom-left corner, y up. The rectangle of an object that holds a
// root Canvas is the whole canvas; an element outside any canvas is laid out
// on the screen in pixels.
class RectTransform : public Transform {
public:
    using Reflected = engine::ReflectedClass<RectTransform, Transform>;
    RectTransform() = default;
    static void Describe(TypeBuilder<RectTransform>& type);

    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    Vector2 AnchoredPosition() const { return anchoredPosition; }
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetAnchors(Vector2 minimum, Vector2 maximum) {
        anchorMin = minimum;
        anchorMax = maximum;
    }
    void SetPivot(Vector2 value) { pivot = value; }
    void SetAnchoredPosition(Vector2 value) { anchoredPosition = value; }
    void SetSizeDelta(Vector2 value) { sizeDelta = value; }

    // The laid-out rectangle in canvas units, before any scale.
    Rect CanvasRect() const;
    Vector2 Size() const { return CanvasRect().Size(); }
    // The pivot's laid-out point in canvas units.
    Vector2 PivotPoint() const;
    // The rectangle as drawn and hit-tested: CanvasRect with the scales of
    // this element and its ancestors applied.
    Rect DisplayedRect() const;
    // Maps the layout space of this element's children onto the canvas as
    // displayed (the composed scales of this element and its ancestors).
    Affine2 ContentToCanvas() const;
    // Maps the layout space this element itself is placed in onto the canvas.
    Affine2 ParentContentToCanvas() const;

    // The root canvas this element is drawn on, or nullptr.
    Canvas* RootCanvas() const;

private:
    // The rectangle the anchors refer to.
    Rect ParentRect() const;
    const Canvas* OwnRootCanvas() const;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
};

} // namespace engine
