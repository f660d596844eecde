#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Where random draws come from. The default is a seeded Mersenne Twister;
// tests may install a scripted source to dictate draws exactly.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // An integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // A float in [minInclusive, maxInclusive].
    virtual float Range(float minInclusive, float maxInclusive) = 0;
};

// The engine's single global random generator. Every random draw of the
// game goes through it so that a run with a fixed seed is reproducible.
class Random {
public:
    // Reseeds the default generator (and makes it the active source).
    static void Seed(std::uint32_t seed);
    // The seed last given to Seed(), or the clock-derived one chosen at first use.
    static std::uint32_t CurrentSeed();
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value();
    // Replaces the active source (tests); nullptr restores the seeded default.
    static void SetSource(std::unique_ptr<RandomSource> source);
};

} // namespace engine
