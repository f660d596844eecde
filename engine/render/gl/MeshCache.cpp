/*
 * Keeps GPU copies of submeshes, built on demand, rebuilt when the mesh's version changes and
 * dropped after going unused for a while.
 */
#include "engine/render/gl/MeshCache.h"

#include "engine/render/Mesh.h"

#include <vector>

namespace engine::gl {

// The pointer belongs to the cache and holds until the mesh is rebuilt or its entry is dropped.
// Null means there is nothing to draw; such an entry is tried again on the next call.
const GpuMesh* MeshCache::Get(const Mesh& mesh, int submesh) {
    Entry& entry = entries[{&mesh, submesh}];
    entry.lastUsed = frame;
    if (entry.gpu != nullptr && entry.version == mesh.Version()) {
        return entry.gpu.get();
    }
    const MeshGeometry& geometry = mesh.Geometry();
    entry.version = mesh.Version();
    entry.gpu.reset();
    if (submesh < 0 || submesh >= mesh.SubMeshCount()) {
        return nullptr;
    }
    const SubMesh& part = geometry.submeshes[static_cast<std::size_t>(submesh)];
    if (part.indexCount == 0) {
        return nullptr;
    }
    // All the mesh's vertices are uploaded for each submesh, so its indices can be copied
    // unchanged. Vertices without a normal get one pointing up.
    std::vector<MeshVertex> vertices(geometry.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i] = {geometry.positions[i],
                       i < geometry.normals.size() ? geometry.normals[i] : Vector3{0, 1, 0}};
    }
    const auto first = geometry.indices.begin() + part.firstIndex;
    const std::vector<std::uint32_t> indices(first, first + part.indexCount);
    entry.gpu = std::make_unique<GpuMesh>(vertices, indices);
    return entry.gpu.get();
}

void MeshCache::EndFrame() {
    // Counting first gives an entry used in the frame just ended an age of 1.
    ++frame;
    std::erase_if(entries, [&](const auto& item) { return frame - item.second.lastUsed > UnusedFramesKept; });
}

} // namespace engine::gl
