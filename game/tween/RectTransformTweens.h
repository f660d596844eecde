#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

// Tweens of an interface rectangle, with it as their target (see
// engine/tween/TransformTweens.h). Only the tween presets drive rectangles,
// so they live beside them and neither the interface layer nor the tweening
// library needs the other.
namespace RectTransformTweens {

engine::Tween AnchorPos(engine::RectTransform& target, const engine::Vector2& end, float seconds,
                        bool snapping = false);
engine::Tween SizeDelta(engine::RectTransform& target, const engine::Vector2& end, float seconds,
                        bool snapping = false);
// A punch or shake ends where it began; with a duration of 0 it is there at once.
engine::Tween PunchAnchorPos(engine::RectTransform& target, const engine::Vector2& punch, float seconds,
                             int vibrato = 10, float elasticity = 1.0f, bool snapping = false);
engine::Tween ShakeAnchorPos(engine::RectTransform& target, float seconds, const engine::Vector2& strength,
                             int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                             bool fadeOut = true);

} // namespace RectTransformTweens
