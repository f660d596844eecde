/*
 * Builds tweens that move or resize an interface rectangle. Each function makes a tween core from
 * a getter, a setter and a duration, sets its snapping and hands it to TweenSystem with the
 * rectangle as target. Plain moves and resizes give the core an end value. Punches and shakes go
 * through Anchored with a curve that maps an origin and a fraction of the tween to a position.
 */
#include "game/tween/RectTransformTweens.h"

#include "engine/tween/CurveTween.h"
#include "engine/tween/PunchShake.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/RectTransform.h"

#include <memory>

namespace RectTransformTweens {

using namespace engine;

namespace {

// Both lambdas keep a raw pointer to the rectangle, so it must still exist whenever the tween
// reads or writes the position.
Tween Anchored(RectTransform& target, float seconds, CurveTween<Vector2>::Curve curve, bool snapping) {
    RectTransform* t = &target;
    auto core = std::make_unique<CurveTween<Vector2>>([t] { return t->AnchoredPosition(); },
                                                      [t](const Vector2& v) { t->SetAnchoredPosition(v); },
                                                      std::move(curve), seconds);
    // Snapping has to be set before the core is moved into AddOn, because the local pointer is
    // empty afterwards.
    core->snapping = snapping;
    return TweenSystem::AddOn(target, std::move(core));
}

} // namespace

// No start value is passed; the core gets the getter to read the position from.
Tween AnchorPos(RectTransform& target, const Vector2& end, float seconds, bool snapping) {
    RectTransform* t = &target;
    auto core = std::make_unique<ValueTween<Vector2>>([t] { return t->AnchoredPosition(); },
                                                      [t](const Vector2& v) { t->SetAnchoredPosition(v); },
                                                      end, seconds);
    core->snapping = snapping;
    return TweenSystem::AddOn(target, std::move(core));
}

Tween SizeDelta(RectTransform& target, const Vector2& end, float seconds, bool snapping) {
    RectTransform* t = &target;
    auto core = std::make_unique<ValueTween<Vector2>>(
        [t] { return t->SizeDelta(); }, [t](const Vector2& v) { t->SetSizeDelta(v); }, end, seconds);
    core->snapping = snapping;
    return TweenSystem::AddOn(target, std::move(core));
}

Tween PunchAnchorPos(RectTransform& target, const Vector2& punch, float seconds, int vibrato,
                     float elasticity, bool snapping) {
    // PunchShake works on 3-vectors, so z is filled with 0 here and dropped again when the offset
    // is narrowed to a Vector2.
    const Vector3 punch3(punch, 0.0f);
    // The offset is added to the origin: with origin (100, 40) and an offset of (0, 12) the
    // rectangle stands at (100, 52).
    return Anchored(
        target, seconds,
        [punch3, vibrato, elasticity](const Vector2& origin, float fraction) {
            return origin + Vector2(PunchShake::PunchOffset(punch3, vibrato, elasticity, fraction));
        },
        snapping);
}

Tween ShakeAnchorPos(RectTransform& target, float seconds, const Vector2& strength, int vibrato,
                     float randomness, bool snapping, bool fadeOut) {
    // The points are made once, when the tween is created, and then owned by the curve, so every
    // evaluation follows the same path.
    auto points =
        PunchShake::ShakePoints(Vector3(strength, 0.0f), seconds, vibrato, randomness, fadeOut, true);
    return Anchored(
        target, seconds,
        [points = std::move(points)](const Vector2& origin, float fraction) {
            return origin + Vector2(PunchShake::ShakeOffset(points, fraction));
        },
        snapping);
}

} // namespace RectTransformTweens
