#pragma once

#include "engine/core/Math.h"

#include <span>

namespace engine {

// An axis-aligned box given by its centre and half-extents (metres). An
// empty box (no point added yet) has negative extents.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{-1.0f};

    bool IsEmpty() const { return extents.x < 0.0f || extents.y < 0.0f || extents.z < 0.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }

    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
    }
    // The smallest box holding every point (empty for no points).
    static Bounds Of(std::span<const Vector3> points);
    // Grows the box to hold `point`.
    void Encapsulate(const Vector3& point);
    // The world box holding this local box carried by `localToWorld`.
    Bounds Transformed(const Matrix4& localToWorld) const;
    bool Contains(const Vector3& point) const;

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

} // namespace engine
