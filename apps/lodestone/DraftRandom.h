#pragma once

#include <cstdint>

namespace lodestone {

// The draws a level draft is made from: SplitMix64, written out here so that
// the same seed makes the same draft with every compiler and standard
// library (the standard distributions are each library's own). Independent
// of the game's random generator, which the bot's runs reseed.
class DraftRandom {
public:
    explicit DraftRandom(std::uint64_t seed) : state(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, 1), from the top 53 bits.
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // In [low, high).
    float Between(float low, float high) { return low + static_cast<float>(Unit()) * (high - low); }
    // A whole number in [low, high].
    int Whole(int low, int high) {
        return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }
    bool Chance(double probability) { return Unit() < probability; }

private:
    std::uint64_t state;
};

// The seed of candidate `index` for the draft seed `seed`: far apart for neighbouring seeds and indices.
inline std::uint64_t CandidateSeed(std::uint64_t seed, std::uint64_t index) {
    DraftRandom mix(seed * 0x100000001B3ull + index);
    mix.Next();
    return mix.Next();
}

} // namespace lodestone
