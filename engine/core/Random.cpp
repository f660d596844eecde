#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>

namespace engine {
namespace {

// Draws are mapped from the raw 32-bit stream by our own arithmetic rather
// than the standard distributions, whose algorithms differ between standard
// libraries: a seed must replay the same game everywhere.
class TwisterSource final : public RandomSource {
public:
    explicit TwisterSource(std::uint32_t seed) : generator(seed) {}

    int Range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) {
            return minInclusive;
        }
        const std::uint64_t span = static_cast<std::uint64_t>(std::int64_t{maxExclusive} - minInclusive);
        // Rejecting the top partial block keeps every value equally likely.
        const std::uint64_t limit = (std::uint64_t{1} << 32) - (std::uint64_t{1} << 32) % span;
        std::uint64_t draw = generator();
        while (draw >= limit) {
            draw = generator();
        }
        return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
    }

    float Range(float minInclusive, float maxInclusive) override {
        const double unit = static_cast<double>(generator()) / static_cast<double>(std::mt19937::max());
        const double value = minInclusive + (double{maxInclusive} - minInclusive) * unit;
        // Rounding to float must not step outside the bounds, whichever order they come in.
        return std::clamp(static_cast<float>(value), std::min(minInclusive, maxInclusive),
                          std::max(minInclusive, maxInclusive));
    }

private:
    std::mt19937 generator;
};

struct RandomState {
    std::uint32_t seed = 0;
    std::optional<TwisterSource> twister;
    std::unique_ptr<RandomSource> custom;
};

RandomState& State() {
    static RandomState state;
    return state;
}

TwisterSource& Twister() {
    RandomState& state = State();
    if (!state.twister) {
        const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        state.seed = static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
        state.twister.emplace(state.seed);
    }
    return *state.twister;
}

RandomSource& Active() {
    RandomState& state = State();
    if (state.custom) {
        return *state.custom;
    }
    return Twister();
}

} // namespace

void Random::Seed(std::uint32_t seed) {
    RandomState& state = State();
    state.seed = seed;
    state.twister.emplace(seed);
    state.custom.reset();
}

std::uint32_t Random::CurrentSeed() {
    Twister();
    return State().seed;
}

int Random::Range(int minInclusive, int maxExclusive) {
    return Active().Range(minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return Active().Range(minInclusive, maxInclusive);
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

void Random::SetSource(std::unique_ptr<RandomSource> source) {
    State().custom = std::move(source);
}

} // namespace engine
