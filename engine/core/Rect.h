#pragma once

#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

// An axis-aligned rectangle: x and y of its minimum (bottom-left) corner,
// then width and height, in the units of the space it lives in.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect FromCorners(Vector2 a, Vector2 b) {
        const Vector2 low = glm::min(a, b);
        const Vector2 high = glm::max(a, b);
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so a pointer on a shared border hits both neighbours.
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A scale about the origin followed by an offset: how the interface maps an
// element's layout space onto the canvas once the elements' scales apply.
struct Affine2 {
    Vector2 scale{1.0f};
    Vector2 offset{0.0f};

    Vector2 Apply(Vector2 point) const { return point * scale + offset; }
    Rect Apply(const Rect& rect) const { return Rect::FromCorners(Apply(rect.Min()), Apply(rect.Max())); }
    // The inverse map; an axis scaled to zero maps everything onto the offset.
    Vector2 Invert(Vector2 point) const {
        const Vector2 moved = point - offset;
        return {scale.x != 0.0f ? moved.x / scale.x : 0.0f, scale.y != 0.0f ? moved.y / scale.y : 0.0f};
    }
    // This map after `inner` (inner first).
    Affine2 Then(const Affine2& inner) const { return {scale * inner.scale, Apply(inner.offset)}; }
};

} // namespace engine
