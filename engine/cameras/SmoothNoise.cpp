#include "engine/cameras/SmoothNoise.h"

#include <cmath>

namespace engine {
namespace {

// A well-mixed 32-bit hash (the finaliser of MurmurHash3) of the lattice point.
std::uint32_t Hash(std::uint32_t seed, std::uint32_t channel, std::int64_t cell) {
    std::uint32_t h =
        seed * 0x9E3779B1u ^ channel * 0x85EBCA77u ^ static_cast<std::uint32_t>(cell) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

// The slope at a lattice point, in [-1, 1].
float Gradient(std::uint32_t hash) {
    return static_cast<float>(hash & 0xFFFFu) / 32767.5f - 1.0f;
}

} // namespace

float SmoothNoise::Sample(std::uint32_t seed, std::uint32_t channel, float x) {
    const float cellStart = std::floor(x);
    const auto cell = static_cast<std::int64_t>(cellStart);
    const float f = x - cellStart;
    const float left = Gradient(Hash(seed, channel, cell)) * f;
    const float right = Gradient(Hash(seed, channel, cell + 1)) * (f - 1.0f);
    // Quintic fade: the curve and its slope stay continuous across cells.
    const float fade = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    // Two half-slopes meet at most 0.5 apart; doubling fills [-1, 1].
    return 2.0f * (left + (right - left) * fade);
}

} // namespace engine
