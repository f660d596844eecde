#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class RectTransform;

// Tweens of an interface rectangle, with it as their target (see
// engine/tween/TransformTweens.h). They live beside the rectangles so that
// the tweening library needs nothing of the interface layer.
namespace Tweens {

Tween AnchorPos(RectTransform& target, const Vector2& end, float seconds, bool snapping = false);
Tween SizeDelta(RectTransform& target, const Vector2& end, float seconds, bool snapping = false);
// A punch or shake ends where it began; with a duration of 0 it is there at once.
Tween PunchAnchorPos(RectTransform& target, const Vector2& punch, float seconds, int vibrato = 10,
                     float elasticity = 1.0f, bool snapping = false);
Tween ShakeAnchorPos(RectTransform& target, float seconds, const Vector2& strength, int vibrato = 10,
                     float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

} // namespace Tweens

} // namespace engine
