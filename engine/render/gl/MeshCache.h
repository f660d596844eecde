#pragma once

#include "engine/render/gl/GpuMesh.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace engine {
class Mesh;
}

namespace engine::gl {

// The GPU copies of the meshes drawn: one per mesh and submesh, uploaded on
// first use and again when the mesh's geometry changes (its version grows).
// Copies not drawn for a while are released, so meshes made and dropped at
// run time do not pile up.
class MeshCache {
public:
    // The copy of `submesh` of `mesh`, or nullptr when it has no triangles.
    const GpuMesh* Get(const Mesh& mesh, int submesh);
    // Ends a frame: releases copies unused for `UnusedFramesKept` frames.
    void EndFrame();
    static constexpr long UnusedFramesKept = 600;

private:
    struct Entry {
        std::uint64_t version = 0;
        long lastUsed = 0;
        std::unique_ptr<GpuMesh> gpu;
    };
    std::map<std::pair<const Mesh*, int>, Entry> entries;
    long frame = 0;
};

} // namespace engine::gl
