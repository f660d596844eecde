/*
 * Evaluates colour gradients and number curves through one shared template, Sample, which finds
 * the two keys around a time and leaves the blending to the function it is given. The Evaluate
 * methods differ only in the result for no keys, the member read and the mix.
 */
#include "engine/fx/LifetimeCurves.h"

#include "engine/core/TypeBuilder.h"
#include "engine/fx/MinMax.h"

namespace engine {
namespace {

// The keys around `time` and the fraction between them; keys sorted by time.
template <typename Key, typename Value, typename Mix>
Value Sample(const std::vector<Key>& keys, float time, Value none, Value Key::*value, Mix mix) {
    if (keys.empty()) {
        return none;
    }
    if (time <= keys.front().time) {
        return keys.front().*value;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after the time ends the search. With two keys at 0.5, exactly 0.5
        // yields the earlier one's value and later times blend from the second, which makes a
        // step.
        if (time <= keys[i].time) {
            const Key& from = keys[i - 1];
            const Key& to = keys[i];
            const float span = to.time - from.time;
            // Between keys (0.2, 1) and (0.6, 3), time 0.3 gives the fraction 0.1 / 0.4 = 0.25 and
            // so the value 1.5.
            return mix(from.*value, to.*value, span > 0.0f ? (time - from.time) / span : 1.0f);
        }
    }
    return keys.back().*value;
}

} // namespace

void GradientKey::Describe(TypeBuilder<GradientKey>& type) {
    type.Field("time", &GradientKey::time);
    type.Field("color", &GradientKey::color);
}

void ColorGradient::Describe(TypeBuilder<ColorGradient>& type) {
    type.Field("keys", &ColorGradient::keys);
}

Color ColorGradient::Evaluate(float time) const {
    return Sample(keys, time, Color{}, &GradientKey::color, LerpColor);
}

void CurveKey::Describe(TypeBuilder<CurveKey>& type) {
    type.Field("time", &CurveKey::time);
    type.Field("value", &CurveKey::value);
}

void LifetimeCurve::Describe(TypeBuilder<LifetimeCurve>& type) {
    type.Field("keys", &LifetimeCurve::keys);
}

float LifetimeCurve::Evaluate(float time) const {
    return Sample(keys, time, 1.0f, &CurveKey::value,
                  [](float from, float to, float t) { return from + (to - from) * t; });
}

} // namespace engine
