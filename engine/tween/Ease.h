#pragma once

#include "engine/core/EnumNames.h"

#include <array>
#include <functional>
#include <utility>

namespace engine {

// Easing curves by their stored identifiers (designer data keeps the numbers).
// Unset picks the default of the tween kind: out-quad for tweens, linear for
// sequences. 2 to 31 are Penner's equations, 32 to 35 the flash curves.
enum class Ease : int {
    Unset = 0,
    Linear = 1,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
    // Jumps straight to the end value.
    InternalZero,
    // The curve given with Tween::SetEase(curve); linear without one.
    InternalCustom,
};

// The shape parameters of the curves that have any.
struct EaseOptions {
    // How far the back curves pull past their ends.
    float overshoot = 1.70158f;
    // Peak of the elastic curves relative to the change (values below 1 count as 1).
    float amplitude = 1.0f;
    // Length of one elastic swing as a fraction of the duration; 0 picks the
    // curve's own (0.3 for in and out, 0.45 for in-out).
    float period = 0.0f;
    // Number of flashes of the flash curves (an even count is raised to the
    // next odd one so that the curve ends at the end value).
    int flashes = 3;
};

// Every curve (see Evaluate).
float EvaluateCurve(Ease ease, float t, const EaseOptions& options,
                    const std::function<float(float)>* custom);

// The eased fraction for `t` in [0, 1] of the time: 0 at the start, 1 at
// the end, possibly beyond in between (back, elastic). Unset counts as linear
// here. The default curves are answered inline: every tween asks each frame.
inline float Evaluate(Ease ease, float t) {
    switch (ease) {
    case Ease::Unset:
    case Ease::Linear:
        return t;
    case Ease::OutQuad:
        return -t * (t - 2.0f);
    default:
        return EvaluateCurve(ease, t, EaseOptions{}, nullptr);
    }
}
inline float Evaluate(Ease ease, float t, const EaseOptions& options) {
    return EvaluateCurve(ease, t, options, nullptr);
}
// With a custom curve for InternalCustom.
inline float Evaluate(Ease ease, float t, const EaseOptions& options,
                      const std::function<float(float)>& custom) {
    return EvaluateCurve(ease, t, options, &custom);
}

template <> struct EnumNames<Ease> {
    static constexpr std::array<std::pair<Ease, const char*>, 38> names{{
        {Ease::Unset, "Unset"},
        {Ease::Linear, "Linear"},
        {Ease::InSine, "InSine"},
        {Ease::OutSine, "OutSine"},
        {Ease::InOutSine, "InOutSine"},
        {Ease::InQuad, "InQuad"},
        {Ease::OutQuad, "OutQuad"},
        {Ease::InOutQuad, "InOutQuad"},
        {Ease::InCubic, "InCubic"},
        {Ease::OutCubic, "OutCubic"},
        {Ease::InOutCubic, "InOutCubic"},
        {Ease::InQuart, "InQuart"},
        {Ease::OutQuart, "OutQuart"},
        {Ease::InOutQuart, "InOutQuart"},
        {Ease::InQuint, "InQuint"},
        {Ease::OutQuint, "OutQuint"},
        {Ease::InOutQuint, "InOutQuint"},
        {Ease::InExpo, "InExpo"},
        {Ease::OutExpo, "OutExpo"},
        {Ease::InOutExpo, "InOutExpo"},
        {Ease::InCirc, "InCirc"},
        {Ease::OutCirc, "OutCirc"},
        {Ease::InOutCirc, "InOutCirc"},
        {Ease::InElastic, "InElastic"},
        {Ease::OutElastic, "OutElastic"},
        {Ease::InOutElastic, "InOutElastic"},
        {Ease::InBack, "InBack"},
        {Ease::OutBack, "OutBack"},
        {Ease::InOutBack, "InOutBack"},
        {Ease::InBounce, "InBounce"},
        {Ease::OutBounce, "OutBounce"},
        {Ease::InOutBounce, "InOutBounce"},
        {Ease::Flash, "Flash"},
        {Ease::InFlash, "InFlash"},
        {Ease::OutFlash, "OutFlash"},
        {Ease::InOutFlash, "InOutFlash"},
        {Ease::InternalZero, "InternalZero"},
        {Ease::InternalCustom, "InternalCustom"},
    }};
};

} // namespace engine
