#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflected.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class RectTransform;
class TextLabel;
} // namespace engine

// The tutorial hint's animation: the hand moves along a Lissajous figure
// over the infinity image and the drag text blinks, until the first touch
// hides all three. Meant for the hand image's own object, so that showing
// the hand again also resumes its motion.
class HandGesture : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<HandGesture, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<HandGesture>& type);

    // Takes the hand's rectangle and starts the endless blink of the text.
    void Awake() override;
    // Moves the hand, then hides the hint on the frame the primary pointer goes down.
    void Update() override;

    // The hand's anchored position at `seconds` of game time since the game began.
    engine::Vector2 HandPosition(double seconds) const;

    engine::Ref<engine::TextLabel> _dragText;
    engine::Ref<engine::Image> _handImage;
    engine::Ref<engine::Image> _infinityImage;
    // Radii in the canvas units of the anchored position.
    float _radiusCos = 0.0f;
    float _radiusSin = 0.0f;
    // Angular rates of the horizontal and vertical motion, radians per second.
    float _rateCos = 0.0f;
    float _rateSin = 0.0f;
    // The path's centre, in anchored-position units.
    engine::Vector2 _offset{0.0f, 0.0f};

private:
    engine::Ref<engine::RectTransform> _handRect;
    engine::Tween _blink;
};
