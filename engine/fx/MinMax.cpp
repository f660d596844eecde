/*
 * Draws values for settings that are constant or a range, and does the channel-wise colour
 * arithmetic.
 */
#include "engine/fx/MinMax.h"

#include "engine/core/Random.h"

namespace engine {

float MinMaxFloat::Draw() const {
    // Equal bounds skip the generator, so making a constant a range also shifts the draws that
    // follow.
    return IsConstant() ? min : Random::Range(min, max);
}

Color MinMaxColor::Draw() const {
    return IsConstant() ? min : LerpColor(min, max, Random::Value());
}

Color LerpColor(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace engine
