/*
 * Computes punch offsets by formula and shake offsets from a list of points. ShakePoints draws the
 * random points once, and ShakeOffset then only interpolates between them, so the same list and
 * fraction give the same offset in whatever order they are asked.
 */
#include "engine/tween/PunchShake.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::PunchShake {

Vector3 PunchOffset(const Vector3& punch, int vibrato, float elasticity, float fraction) {
    const float swings = static_cast<float>(std::max(1, vibrato));
    // Each half-swing is half a sine period. With a vibrato of 4 the first peak is at fraction
    // 0.125, damped to 0.875 of the punch.
    float wave = std::sin(std::numbers::pi_v<float> * swings * fraction);
    if (wave < 0.0f) {
        wave *= std::clamp(elasticity, 0.0f, 1.0f);
    }
    return punch * (wave * (1.0f - std::clamp(fraction, 0.0f, 1.0f)));
}

namespace {

Vector3 RandomDirection(bool planar) {
    if (planar) {
        const float angle = Random::Range(0.0f, 360.0f);
        return {std::cos(glm::radians(angle)), std::sin(glm::radians(angle)), 0.0f};
    }
    // An even height and an even angle spread directions evenly over the sphere; drawing two
    // angles would crowd them at the poles.
    const float z = Random::Range(-1.0f, 1.0f);
    const float angle = glm::radians(Random::Range(0.0f, 360.0f));
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

} // namespace

std::vector<Vector3> ShakePoints(const Vector3& strength, float seconds, int vibrato, float randomness,
                                 bool fadeOut, bool planar) {
    // At least one random point and the closing zero; this also keeps the divisor count - 1 above
    // 0. A vibrato of 10 over 0.5 seconds gives 5 points, the random ones fading by 1, 0.75, 0.5
    // and 0.25.
    const int count = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * seconds)));
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<Vector3> points;
    points.reserve(static_cast<std::size_t>(count));
    Vector3 direction = RandomDirection(planar);
    for (int i = 0; i < count - 1; ++i) {
        if (i > 0) {
            const float turn = Random::Range(-spread, spread);
            const Vector3 axis = planar ? Vector3(0.0f, 0.0f, 1.0f) : RandomDirection(false);
            // The strength is applied only to the stored point, so uneven axes do not bend the
            // next direction.
            direction = glm::normalize(Math::AngleAxis(turn, axis) * -direction);
        }
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
        points.push_back(direction * strength * fade);
    }
    points.emplace_back(0.0f);
    return points;
}

Vector3 ShakeOffset(const std::vector<Vector3>& points, float fraction) {
    if (points.empty()) {
        return Vector3(0.0f);
    }
    const float scaled = std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(points.size());
    // At fraction 1 the index would be one past the end; held at the last point, the remainder is
    // 1 and lands exactly on it.
    const auto index = std::min(static_cast<std::size_t>(scaled), points.size() - 1);
    const Vector3 from = index == 0 ? Vector3(0.0f) : points[index - 1];
    return from + (points[index] - from) * (scaled - static_cast<float>(index));
}

} // namespace engine::PunchShake
