#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class Template;

// Triangles in world space that the bake treats as walkable ground and obstacles.
struct NavGeometry {
    // x, y, z per vertex.
    std::vector<float> vertices;
    // Three vertex indices per triangle, wound so that ground faces up.
    std::vector<int> triangles;

    int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
    // A box of `size` around `center`, in the space that `toWorld` maps from.
    void AddBox(const Matrix4& toWorld, const Vector3& center, const Vector3& size);
};

// The static geometry of a template: static, solid colliders (no body on
// the object or above it, not a trigger) and every collider of objects
// marked NavigationStatic. Boxes and meshes count as they are; spheres,
// capsules and character capsules as their bounding boxes. Inactive objects
// are left out. Objects are visited in template order, so the same template
// gives the same geometry.
NavGeometry CollectNavGeometry(const Template& source);

} // namespace engine
