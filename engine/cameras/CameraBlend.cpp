/*
 * Turns the seconds elapsed in a blend into the incoming camera's weight, and describes the
 * blend's fields and curve names for reflection.
 */
#include "engine/cameras/CameraBlend.h"

#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

template <> struct EnumNames<BlendCurve> {
    static constexpr std::pair<BlendCurve, const char*> names[] = {{BlendCurve::EaseInOut, "EaseInOut"},
                                                                   {BlendCurve::Linear, "Linear"},
                                                                   {BlendCurve::EaseIn, "EaseIn"},
                                                                   {BlendCurve::EaseOut, "EaseOut"}};
};

void CameraBlend::Describe(TypeBuilder<CameraBlend>& type) {
    type.Field("curve", &CameraBlend::curve);
    type.Field("time", &CameraBlend::time).minimum = 0.0;
}

float CameraBlend::Weight(float elapsed) const {
    if (IsCut()) {
        return 1.0f;
    }
    // IsCut has already caught a time of 0 or less, so this never divides by zero. Past the end
    // the ratio is clamped: 3 s into a 2 s blend gives 1.
    const float t = Math::Clamp01(elapsed / time);
    switch (curve) {
    case BlendCurve::Linear:
        return t;
    case BlendCurve::EaseIn:
        return t * t;
    case BlendCurve::EaseOut:
        return t * (2.0f - t);
    case BlendCurve::EaseInOut:
        // Flat at both ends and steepest in the middle: t = 0.25 gives 0.0625 * 2.5 = 0.156, t =
        // 0.5 gives 0.5.
        return t * t * (3.0f - 2.0f * t);
    }
    return t;
}

} // namespace engine
