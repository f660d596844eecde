/*
 * Grows, transforms and tests axis-aligned boxes held as a centre and half-extents. Of feeds its
 * points one by one to Encapsulate, and the empty box is handled apart throughout, since its
 * corners are inverted.
 */
#include "engine/render/Bounds.h"

#include <glm/common.hpp>

namespace engine {

Bounds Bounds::Of(std::span<const Vector3> points) {
    Bounds bounds;
    for (const Vector3& point : points) {
        bounds.Encapsulate(point);
    }
    return bounds;
}

void Bounds::Encapsulate(const Vector3& point) {
    // The first point replaces the empty box outright. The default extents of -1 give Min (1, 1,
    // 1) and Max (-1, -1, -1), so merging would pull in space around the origin.
    if (IsEmpty()) {
        *this = Bounds{point, Vector3{0.0f}};
        return;
    }
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

Bounds Bounds::Transformed(const Matrix4& localToWorld) const {
    if (IsEmpty()) {
        return *this;
    }
    // The world extents of a box are its local extents through the absolute matrix.
    const Vector3 worldCenter = Vector3(localToWorld * Vector4(center, 1.0f));
    Vector3 worldExtents{0.0f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // glm indexes the column first. A quarter turn about Z takes extents (2, 1, 1) to (1,
            // 2, 1).
            worldExtents[row] += glm::abs(localToWorld[column][row]) * extents[column];
        }
    }
    return Bounds{worldCenter, worldExtents};
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 min = Min();
    const Vector3 max = Max();
    return !IsEmpty() && point.x >= min.x && point.y >= min.y && point.z >= min.z && point.x <= max.x &&
           point.y <= max.y && point.z <= max.z;
}

} // namespace engine
