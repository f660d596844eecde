#pragma once

#include "engine/core/Reflected.h"
#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

// A static triangle mesh: `vertices` in the object's own space and
// `triangles` as three vertex indices each. It never moves with a body: on
// an object that has a body above it, it is left out (and logged once).
class MeshCollider : public Collider {
public:
    using Reflected = ReflectedClass<MeshCollider, Collider>;
    static void Describe(TypeBuilder<MeshCollider>& type);

    const std::vector<Vector3>& Vertices() const { return vertices; }
    const std::vector<int>& Triangles() const { return triangles; }
    // Replaces the mesh; indices outside `vertices` are refused with an assert.
    void SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles);

    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale, bool forBody) const override;
    Vector3 ShapeCenter() const override { return Vector3{0.0f}; }

private:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
};

} // namespace engine
