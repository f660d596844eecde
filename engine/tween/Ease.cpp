/*
 * Turns a fraction of elapsed time into an eased fraction, with one branch per curve.
 * EvaluateCurve works out the polynomial, sine, exponential and circular curves in place and hands
 * the elastic, back, bounce and flash curves to the helpers above it. Nothing is kept between
 * calls, so curves can be asked in any order. The time is not clamped on entry: callers keep it
 * within [0, 1], outside which the circular curves can take the root of a negative number and give
 * NaN.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float HalfPi = Pi / 2.0f;
constexpr float TwoPi = Pi * 2.0f;

// Four parabolas of equal steepness, each centred on its own t and lifted so that neighbours meet
// at 1. As n is d squared, the second one starts at t = 1/d with 0.25 + 0.75 = 1, dips to 0.75 at
// 1.5/d (about 0.545) and is back at 1 at 2/d.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The same bounces run backwards in both time and value, so the small ones come first.
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

// An elastic curve's settings: the amplitude (at least 1), the period
// (`defaultPeriod` unless one is set) and the phase shift they give.
struct ElasticSwing {
    float amplitude;
    float period;
    float shift;

    ElasticSwing(const EaseOptions& options, float defaultPeriod)
        : amplitude(options.amplitude), period(options.period > 0.0f ? options.period : defaultPeriod) {
        // Raising the amplitude to 1 also keeps 1 / amplitude within the range of asin. A quarter
        // period is what asin(1) would give.
        if (amplitude < 1.0f) {
            amplitude = 1.0f;
            shift = period / 4.0f;
        } else {
            // This shift makes Sine(0) exactly -1 whatever the amplitude, which is what lets the
            // out curve leave from 0 and the two halves of the in-out curve meet.
            shift = period / TwoPi * std::asin(1.0f / amplitude);
        }
    }
    float Sine(float t) const { return amplitude * std::sin((t - shift) * TwoPi / period); }
};

// Elastic curves start and end exactly on 0 and 1.
bool AtEnds(float t) {
    return t <= 0.0f || t >= 1.0f;
}
float EndValue(float t) {
    return t <= 0.0f ? 0.0f : 1.0f;
}

float InElastic(float t, const EaseOptions& options) {
    // The formula alone misses the start: its growth factor is still 2^-10, about 0.001, at t = 0.
    if (AtEnds(t)) {
        return EndValue(t);
    }
    const ElasticSwing swing(options, 0.3f);
    // Time now runs from -1 to 0, so the power grows to 1 as the end nears.
    t -= 1.0f;
    return -(std::pow(2.0f, 10.0f * t) * swing.Sine(t));
}

float OutElastic(float t, const EaseOptions& options) {
    if (AtEnds(t)) {
        return EndValue(t);
    }
    const ElasticSwing swing(options, 0.3f);
    return std::pow(2.0f, -10.0f * t) * swing.Sine(t) + 1.0f;
}

float InOutElastic(float t, const EaseOptions& options) {
    if (AtEnds(t)) {
        return EndValue(t);
    }
    const ElasticSwing swing(options, 0.45f);
    // Time now runs from -1 to 1 with the halves joining at 0, where Sine is -1: the first gives
    // 0.5 and the second -0.5 + 1, also 0.5.
    t = t * 2.0f - 1.0f;
    if (t < 0.0f) {
        return -0.5f * std::pow(2.0f, 10.0f * t) * swing.Sine(t);
    }
    return 0.5f * std::pow(2.0f, -10.0f * t) * swing.Sine(t) + 1.0f;
}

// Negative while t is below s / (s + 1), about 0.63 for the default overshoot; that is the pull
// backwards.
float InBack(float t, float s) {
    return t * t * ((s + 1.0f) * t - s);
}

float OutBack(float t, float s) {
    t -= 1.0f;
    return t * t * ((s + 1.0f) * t + s) + 1.0f;
}

float InOutBack(float t, float s) {
    // Each half is drawn at half height, so the overshoot is enlarged to make up for it: the
    // default 1.70158 becomes about 2.59.
    s *= 1.525f;
    t *= 2.0f;
    if (t < 1.0f) {
        return 0.5f * (t * t * ((s + 1.0f) * t - s));
    }
    t -= 2.0f;
    return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

// The flash curves run a triangle wave between the start and the end value
// `flashes` times; the variants bound it by an envelope that opens (in),
// closes onto the end value (out), or both.
float FlashWave(float t, int flashes) {
    // An odd number of ramps ends on a rising one. With 2 flashes, raised to 3, the wave is 1 at t
    // = 1/3, 0 at 2/3 and 1 at the end.
    const int count = flashes < 1 ? 1 : (flashes % 2 == 0 ? flashes + 1 : flashes);
    if (t >= 1.0f) {
        return 1.0f;
    }
    const float scaled = t * static_cast<float>(count);
    const float step = std::floor(scaled);
    const float within = scaled - step;
    return static_cast<int>(step) % 2 == 0 ? within : 1.0f - within;
}

float Flash(Ease ease, float t, int flashes) {
    const float wave = FlashWave(t, flashes);
    switch (ease) {
    case Ease::InFlash:
        return wave * t;
    case Ease::OutFlash:
        // The distance to the end value shrinks with the time left, so the wave never drops below
        // t.
        return 1.0f - (1.0f - wave) * (1.0f - t);
    case Ease::InOutFlash:
        // The ceiling rises as 2t in the first half and the floor as 2t - 1 in the second; at t =
        // 0.5 both forms give the bare wave.
        return t < 0.5f ? wave * 2.0f * t : 1.0f - (1.0f - wave) * (2.0f - 2.0f * t);
    default:
        return wave;
    }
}

} // namespace

// Only the elastic, back and flash curves read `options`, and only InternalCustom reads `custom`,
// which may be null.
float EvaluateCurve(Ease ease, float t, const EaseOptions& options,
                    const std::function<float(float)>* custom) {
    switch (ease) {
    case Ease::Unset:
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * HalfPi);
    case Ease::OutSine:
        return std::sin(t * HalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(Pi * t) - 1.0f);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return -t * (t - 2.0f);
    case Ease::InOutQuad:
        // The in-out curves double the time and join two half-height pieces at t = 1. Here 0.25
        // gives 0.5 * 0.25 = 0.125 and 0.75 gives 0.875, its mirror image.
        t *= 2.0f;
        if (t < 1.0f) {
            return 0.5f * t * t;
        }
        t -= 1.0f;
        return -0.5f * (t * (t - 2.0f) - 1.0f);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        t -= 1.0f;
        return t * t * t + 1.0f;
    case Ease::InOutCubic:
        t *= 2.0f;
        if (t < 1.0f) {
            return 0.5f * t * t * t;
        }
        t -= 2.0f;
        return 0.5f * (t * t * t + 2.0f);
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        t -= 1.0f;
        // An even power loses the sign of t - 1, so the result is negated, unlike in the cubic and
        // quint curves.
        return -(t * t * t * t - 1.0f);
    case Ease::InOutQuart:
        t *= 2.0f;
        if (t < 1.0f) {
            return 0.5f * t * t * t * t;
        }
        t -= 2.0f;
        return -0.5f * (t * t * t * t - 2.0f);
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        t -= 1.0f;
        return t * t * t * t * t + 1.0f;
    case Ease::InOutQuint:
        t *= 2.0f;
        if (t < 1.0f) {
            return 0.5f * t * t * t * t * t;
        }
        t -= 2.0f;
        return 0.5f * (t * t * t * t * t + 2.0f);
    case Ease::InExpo:
        // The power only gets down to 2^-10 at the start, so 0 is returned outright; OutExpo does
        // the same for its end.
        return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t <= 0.0f || t >= 1.0f) {
            return t <= 0.0f ? 0.0f : 1.0f;
        }
        t *= 2.0f;
        if (t < 1.0f) {
            return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
        }
        return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
    case Ease::InCirc:
        return -(std::sqrt(1.0f - t * t) - 1.0f);
    case Ease::OutCirc:
        t -= 1.0f;
        return std::sqrt(1.0f - t * t);
    case Ease::InOutCirc:
        t *= 2.0f;
        if (t < 1.0f) {
            return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
        }
        t -= 2.0f;
        return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
    case Ease::InElastic:
        return InElastic(t, options);
    case Ease::OutElastic:
        return OutElastic(t, options);
    case Ease::InOutElastic:
        return InOutElastic(t, options);
    case Ease::InBack:
        return InBack(t, options.overshoot);
    case Ease::OutBack:
        return OutBack(t, options.overshoot);
    case Ease::InOutBack:
        return InOutBack(t, options.overshoot);
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? InBounce(t * 2.0f) * 0.5f : OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
        return Flash(ease, t, options.flashes);
    case Ease::InternalZero:
        return 1.0f;
    case Ease::InternalCustom:
        // Calling an empty std::function would throw, so both a null pointer and an empty function
        // fall back to linear.
        return custom != nullptr && *custom ? (*custom)(t) : t;
    }
    // Reached by numbers outside the enumerators, for example from stored data; they run linearly.
    return t;
}

} // namespace engine
