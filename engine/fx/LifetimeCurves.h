#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

template <typename T> class TypeBuilder;

struct GradientKey {
    static void Describe(TypeBuilder<GradientKey>& type);
    // Fraction of a particle's life, 0 (born) .. 1 (dies).
    float time = 0.0f;
    Color color{};
};

// Colours over a particle's life, linear between keys sorted by time and
// constant beyond the first and last. No keys: opaque white.
struct ColorGradient {
    static void Describe(TypeBuilder<ColorGradient>& type);
    std::vector<GradientKey> keys;
    Color Evaluate(float time) const;
};

struct CurveKey {
    static void Describe(TypeBuilder<CurveKey>& type);
    float time = 0.0f;
    float value = 1.0f;
};

// A value over a particle's life, linear between keys sorted by time and
// constant beyond the first and last. No keys: 1.
struct LifetimeCurve {
    static void Describe(TypeBuilder<LifetimeCurve>& type);
    std::vector<CurveKey> keys;
    float Evaluate(float time) const;
};

} // namespace engine
