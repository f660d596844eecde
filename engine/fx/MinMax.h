#pragma once

#include "engine/core/Math.h"

namespace engine {

// A particle setting that is either one value or drawn for each particle
// between two values. In asset files a number is a constant and a pair
// [min, max] a range.
struct MinMaxFloat {
    float min = 0.0f;
    float max = 0.0f;

    MinMaxFloat() = default;
    MinMaxFloat(float constant) : min(constant), max(constant) {}
    MinMaxFloat(float min, float max) : min(min), max(max) {}
    bool IsConstant() const { return min == max; }
    // The constant, or one draw from the engine's random generator in [min, max].
    float Draw() const;
    friend bool operator==(const MinMaxFloat&, const MinMaxFloat&) = default;
};

// A colour that is either constant or drawn for each particle between two
// colours (one draw, the same fraction for every channel). In asset files a
// colour array is a constant and {"min": colour, "max": colour} a range.
struct MinMaxColor {
    Color min{};
    Color max{};

    MinMaxColor() = default;
    MinMaxColor(const Color& constant) : min(constant), max(constant) {}
    MinMaxColor(const Color& min, const Color& max) : min(min), max(max) {}
    bool IsConstant() const { return min == max; }
    Color Draw() const;
    friend bool operator==(const MinMaxColor&, const MinMaxColor&) = default;
};

// Channel-wise interpolation (t not clamped) and product of colours.
Color LerpColor(const Color& from, const Color& to, float t);
Color Multiply(const Color& a, const Color& b);

} // namespace engine
