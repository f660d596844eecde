/*
 * Uploads a mesh once, as static data, and records its layout in a vertex array so that drawing
 * needs only a bind. The bounding radius is taken from the vertices on the way, since they are not
 * kept on the CPU.
 */
#include "engine/render/gl/GpuMesh.h"

#include <algorithm>
#include <cstddef>

namespace engine::gl {

GpuMesh::GpuMesh(std::span<const MeshVertex> vertexData, std::span<const std::uint32_t> indexData)
    : vertexArray(MakeVertexArray()), vertices(MakeBuffer()), indices(MakeBuffer()),
      indexCount(static_cast<GLsizei>(indexData.size())) {
    for (const MeshVertex& vertex : vertexData) {
        // Measured from the origin, not the mesh's centre: a vertex at (3, 4, 0) gives 5. No
        // vertices give 0.
        radius = std::max(radius, glm::length(vertex.position));
    }
    glBindVertexArray(vertexArray.Get());
    // Must be bound before the attribute pointers are set, as each pointer captures the current
    // array buffer.
    glBindBuffer(GL_ARRAY_BUFFER, vertices.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexData.size_bytes()), vertexData.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    // The vertex array remembers this binding, so it has to be unbound before another index buffer
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexData.size_bytes()), indexData.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

} // namespace engine::gl
