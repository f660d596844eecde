#pragma once

#include "engine/core/Math.h"
#include "engine/render/gl/GlObjects.h"

#include <cstdint>
#include <span>

namespace engine::gl {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

// A mesh's triangles on the GPU: interleaved positions and normals at
// attributes 0 and 1 and 32-bit indices, in a vertex array that the scene's
// instanced draws add their per-instance attributes to.
class GpuMesh {
public:
    GpuMesh(std::span<const MeshVertex> vertices, std::span<const std::uint32_t> indices);

    void Bind() const { glBindVertexArray(vertexArray.Get()); }
    GLsizei IndexCount() const { return indexCount; }
    std::int64_t Triangles() const { return indexCount / 3; }
    // The largest distance of a vertex from the mesh's origin (for fitting the shadow map).
    float Radius() const { return radius; }

private:
    VertexArray vertexArray;
    Buffer vertices;
    Buffer indices;
    GLsizei indexCount = 0;
    float radius = 0.0f;
};

} // namespace engine::gl
