#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FreeLists.h"
#include "engine/core/Rect.h"
#include "engine/core/Reflected.h"

#include <vector>

namespace engine {

class Graphic;

// A screen-space overlay the interface is laid out and drawn on. It covers
// the whole screen; its units are reference pixels: the reference
// resolution is scaled to the screen, matching the width (matchWidthOrHeight
// 0), the height (1) or a logarithmic blend of both in between, or, with
// matchShorterSide, the reference's shorter side to the screen's shorter
// side, so portrait and landscape screens get the same sizes. A canvas
// inside another canvas is a nested one: it takes part in its root's layout
// and drawing like any element.
class Canvas : public Behaviour {
public:
    using Reflected = engine::ReflectedClass<Canvas, Behaviour>;
    static void Describe(TypeBuilder<Canvas>& type);

    // Screen pixels per canvas unit (1 when the reference resolution is unset).
    float ScaleFactor() const;
    // The canvas's size in canvas units.
    Vector2 Size() const;
    Rect CanvasRect() const { return {0.0f, 0.0f, Size().x, Size().y}; }
    Vector2 ScreenToCanvas(Vector2 pixels) const { return pixels / ScaleFactor(); }
    Vector2 CanvasToScreen(Vector2 units) const { return units * ScaleFactor(); }

    // Not inside another canvas.
    bool IsRootCanvas() const;
    // Canvases are drawn in ascending sorting order, equal orders in the
    // order they were enabled.
    int SortingOrder() const { return sortingOrder; }

    // The enabled graphics on active objects of this canvas, in drawing order:
    // depth first, a parent before its children, siblings in their order,
    // one object's graphics in component order. The last one is on top.
    // Every tap asks for them: the list's storage comes from FreeLists.
    using GraphicList = std::vector<Graphic*, FreeListAllocator<Graphic*>>;
    GraphicList GraphicsInDrawOrder() const;

    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    bool matchShorterSide = false;
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
