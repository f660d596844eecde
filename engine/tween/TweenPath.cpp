/*
 * Turns waypoints into a polyline and finds points on it by distance. The constructor fills
 * `samples` from the start point on, either with the waypoints themselves or by evaluating each
 * curve segment, then sums the gaps into `lengths`, one entry per sample. PointAt searches
 * `lengths` and blends between two neighbouring samples, so equal fractions cover equal distances
 * along the polyline.
 */
#include "engine/tween/TweenPath.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents there.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

Vector3 Bezier(const Vector3& p0, const Vector3& c1, const Vector3& c2, const Vector3& p1, float t) {
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * c1 + 3.0f * u * t * t * c2 + t * t * t * p1;
}

} // namespace

TweenPath::TweenPath(const Vector3& start, const std::vector<Vector3>& waypoints, PathType type,
                     int resolution) {
    const int steps = std::max(1, resolution);
    if (type == PathType::CubicBezier && waypoints.size() % 3 != 0) {
        Log::Warning(
            "a cubic Bezier path needs its waypoints in threes (control, control, end); it runs linear");
        type = PathType::Linear;
    }
    samples.push_back(start);
    if (type == PathType::Linear) {
        samples.insert(samples.end(), waypoints.begin(), waypoints.end());
    } else if (type == PathType::CatmullRom) {
        std::vector<Vector3> points{start};
        points.insert(points.end(), waypoints.begin(), waypoints.end());
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            // The ends are continued straight so the curve passes through every point.
            const Vector3 before = i == 0 ? points[0] * 2.0f - points[1] : points[i - 1];
            const Vector3 after = i + 2 < points.size() ? points[i + 2] : points[i + 1] * 2.0f - points[i];
            // Starts at 1 because the segment's first point is already in `samples`, as the start
            // or as the end of the segment before.
            for (int s = 1; s <= steps; ++s) {
                samples.push_back(CatmullRom(before, points[i], points[i + 1], after,
                                             static_cast<float>(s) / static_cast<float>(steps)));
            }
        }
    } else {
        Vector3 from = start;
        for (std::size_t i = 0; i + 2 < waypoints.size(); i += 3) {
            for (int s = 1; s <= steps; ++s) {
                samples.push_back(Bezier(from, waypoints[i], waypoints[i + 1], waypoints[i + 2],
                                         static_cast<float>(s) / static_cast<float>(steps)));
            }
            from = waypoints[i + 2];
        }
    }
    lengths.reserve(samples.size());
    float total = 0.0f;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        total += i == 0 ? 0.0f : glm::length(samples[i] - samples[i - 1]);
        lengths.push_back(total);
    }
}

Vector3 TweenPath::PointAt(float fraction) const {
    // Without waypoints, or with all of them on the start point, there is no distance to search
    // by.
    if (samples.size() < 2 || Length() <= 0.0f) {
        return samples.empty() ? Vector3(0.0f) : samples.back();
    }
    const float distance = std::clamp(fraction, 0.0f, 1.0f) * Length();
    // Finds the first sample strictly farther than `distance`. As lengths[0] is 0, that is index 1
    // or later, so index - 1 is valid, and repeated points are stepped over. With lengths 0, 3, 7
    // and fraction 0.5, the distance is 3.5, the index 2 and `within` 0.5 / 4 = 0.125. At fraction
    // 1 nothing is farther and the last sample is returned.
    const auto upper = std::upper_bound(lengths.begin(), lengths.end(), distance);
    if (upper == lengths.end()) {
        return samples.back();
    }
    const std::size_t index = static_cast<std::size_t>(upper - lengths.begin());
    const float span = lengths[index] - lengths[index - 1];
    const float within = span > 0.0f ? (distance - lengths[index - 1]) / span : 0.0f;
    return samples[index - 1] + (samples[index] - samples[index - 1]) * within;
}

} // namespace engine
