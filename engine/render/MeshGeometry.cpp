/*
 * Validates triangle geometry and derives its bounds and normals from the raw arrays. Drawable()
 * only reads and returns the first problem it meets, while the two Recalculate methods overwrite
 * what they derive. RecalculateNormals() looks up positions without a range check, so the indices
 * must already lie below the vertex count when it runs.
 */
#include "engine/render/MeshGeometry.h"

#include <glm/geometric.hpp>
#include <string>

namespace engine {

Result<void> MeshGeometry::Drawable() const {
    const std::size_t vertices = positions.size();
    if (normals.size() != vertices) {
        return Error{"has " + std::to_string(normals.size()) + " normals for " + std::to_string(vertices) +
                     " positions"};
    }
    if (uvs.size() != vertices) {
        return Error{"has " + std::to_string(uvs.size()) + " uvs for " + std::to_string(vertices) +
                     " positions"};
    }
    if (indices.size() % 3 != 0) {
        return Error{"has " + std::to_string(indices.size()) + " indices, not a multiple of 3"};
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // With no vertices, even index 0 fails here, so an empty mesh passes only with an empty
        // index list.
        if (indices[i] >= vertices) {
            return Error{"index " + std::to_string(i) + " is " + std::to_string(indices[i]) + ", past the " +
                         std::to_string(vertices) + " vertices"};
        }
    }
    for (std::size_t i = 0; i < submeshes.size(); ++i) {
        const SubMesh& sub = submeshes[i];
        // Added in 64 bits because a 32-bit sum could wrap: firstIndex 4294967295 plus indexCount
        // 3 would become 2 and pass.
        if (sub.indexCount % 3 != 0 ||
            std::uint64_t{sub.firstIndex} + sub.indexCount > std::uint64_t{indices.size()}) {
            return Error{"submesh " + std::to_string(i) +
                         " does not cover whole triangles of the index list"};
        }
    }
    return {};
}

void MeshGeometry::RecalculateBounds() {
    bounds = Bounds::Of(positions);
}

void MeshGeometry::RecalculateNormals() {
    normals.assign(positions.size(), Vector3{0.0f});
    // One or two leftover indices are skipped: 7 indices give triangles at 0 and 3.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3& a = positions[indices[i]];
        const Vector3& b = positions[indices[i + 1]];
        const Vector3& c = positions[indices[i + 2]];
        // Clockwise winding: (b - a) x (c - a) points out of the front, with length twice the area.
        const Vector3 face = glm::cross(b - a, c - a);
        for (std::size_t k = 0; k < 3; ++k) {
            normals[indices[i + k]] += face;
        }
    }
    for (Vector3& normal : normals) {
        const float length = glm::length(normal);
        // A vertex in no triangle, or whose faces cancel out, sums to about zero and cannot be
        // normalised, so it points up.
        normal = length > Math::Epsilon ? normal / length : Math::Up();
    }
}

} // namespace engine
