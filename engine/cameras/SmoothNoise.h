#pragma once

#include <cstdint>

namespace engine {

// One-dimensional gradient noise: smooth, in [-1, 1], 0 at every whole
// `x`, about one swing per unit. The same seed and channel give the same
// curve on every platform and run.
class SmoothNoise {
public:
    static float Sample(std::uint32_t seed, std::uint32_t channel, float x);
};

} // namespace engine
