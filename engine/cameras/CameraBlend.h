#pragma once

namespace engine {

template <typename T> class TypeBuilder;

// The shape of a blend's progress over its time.
enum class BlendCurve { EaseInOut, Linear, EaseIn, EaseOut };

// How the brain moves from one live camera to the next: along `curve` over
// `time` seconds of game time; a time of 0 cuts.
struct CameraBlend {
    static void Describe(TypeBuilder<CameraBlend>& type);
    BlendCurve curve = BlendCurve::EaseInOut;
    float time = 2.0f;

    bool IsCut() const { return time <= 0.0f; }
    // The weight of the incoming camera after `elapsed` seconds: 0 at the
    // start, 1 from `time` on.
    float Weight(float elapsed) const;
};

} // namespace engine
