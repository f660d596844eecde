#pragma once

#include "engine/assets/AssetFile.h"
#include "engine/assets/FileResource.h"
#include "engine/core/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <array>
#include <memory>
#include <utility>

namespace engine {

// The built-in shapes an image draws when it has no sprite, so that simple
// controls (a joystick's ring and knob, a panel's backing) need no art.
// Circles and rings fill the inscribed ellipse of the rectangle.
enum class ImageShape { Rectangle, RoundedRectangle, Circle, Ring };

template <> struct EnumNames<ImageShape> {
    static constexpr std::array<std::pair<ImageShape, const char*>, 4> names{{
        {ImageShape::Rectangle, "Rectangle"},
        {ImageShape::RoundedRectangle, "RoundedRectangle"},
        {ImageShape::Circle, "Circle"},
        {ImageShape::Ring, "Ring"},
    }};
};

// A coloured rectangle, shape or sprite. A sprite (a PNG in the assets,
// tinted by the colour) replaces the shape. Hit-testing follows the shape;
// a sprite is hit over its whole rectangle.
class Image : public Graphic {
public:
    using Reflected = engine::ReflectedClass<Image, Graphic>;
    static void Describe(TypeBuilder<Image>& type);

    // The sprite, decoded on first use; nullptr when none is set or it cannot be read.
    std::shared_ptr<const Sprite> SpriteImage() const;
    // Sizes the rectangle to the sprite's pixels (in canvas units); nothing without a sprite.
    void SetNativeSize();

    ImageShape shape = ImageShape::Rectangle;
    // Rounded rectangles: corner radius in displayed canvas units (at most half the shorter side).
    float cornerRadius = 16.0f;
    // Rings: thickness as a fraction of the radius (1 is a full disc).
    float ringThickness = 0.2f;
    AssetFile sprite;

protected:
    bool ShapeContains(Vector2 local, Vector2 displayedSize) const override;

private:
    FileResource<Sprite> loaded;
};

} // namespace engine
