/*
 * Exposes an image's fields, fits its rectangle to its sprite and decides which points of that
 * rectangle count as hits, where a set sprite overrides the built-in shape.
 */
#include "engine/ui/Image.h"
#include "engine/core/TypeBuilder.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void Image::Describe(TypeBuilder<Image>& type) {
    type.Field("shape", &Image::shape);
    type.Field("cornerRadius", &Image::cornerRadius).Minimum(0.0);
    type.Field("ringThickness", &Image::ringThickness).Range(0.0, 1.0);
    type.Field("sprite", &Image::sprite);
}

std::shared_ptr<const Sprite> Image::SpriteImage() const {
    return loaded.Get(sprite);
}

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    const std::shared_ptr<const Sprite> image = SpriteImage();
    if (rect == nullptr || image == nullptr) {
        return;
    }
    // The size delta adds to the span of the anchors; keep that span.
    const Vector2 span = rect->Size() - rect->SizeDelta();
    // With anchors spanning 300 units, a 200-pixel-wide sprite needs a delta of -100, because the
    // layout adds the two back to 200.
    rect->SetSizeDelta(Vector2{static_cast<float>(image->Width()), static_cast<float>(image->Height())} -
                       span);
}

bool Image::ShapeContains(Vector2 local, Vector2 displayedSize) const {
    // This tests the field, not the decoded image, so a sprite that cannot be read still catches
    // the pointer everywhere.
    if (!sprite.Empty()) {
        return true;
    }
    const Vector2 fromCentre = local * 2.0f - 1.0f;
    const float radiusSquared = fromCentre.x * fromCentre.x + fromCentre.y * fromCentre.y;
    switch (shape) {
    case ImageShape::Rectangle:
        return true;
    case ImageShape::Circle:
        return radiusSquared <= 1.0f;
    case ImageShape::Ring: {
        // A thickness of 0.2 leaves a hole of radius 0.8, so a point at 0.7 misses: 0.49 is below
        // 0.64.
        const float inner = 1.0f - ringThickness;
        return radiusSquared <= 1.0f && radiusSquared >= inner * inner;
    }
    case ImageShape::RoundedRectangle: {
        // The cap keeps corners from overlapping: 16 becomes 10 in a 100 by 20 rectangle.
        const float radius = std::min({cornerRadius, displayedSize.x * 0.5f, displayedSize.y * 0.5f});
        const Vector2 point = local * displayedSize;
        const float dx = std::max({radius - point.x, point.x - (displayedSize.x - radius), 0.0f});
        const float dy = std::max({radius - point.y, point.y - (displayedSize.y - radius), 0.0f});
        return dx * dx + dy * dy <= radius * radius;
    }
    }
    return true;
}

} // namespace engine
