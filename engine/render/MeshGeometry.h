#pragma once

#include "engine/core/Result.h"
#include "engine/render/Bounds.h"

#include <cstdint>
#include <vector>

namespace engine {

// A run of the index list drawn with one material slot (slot i draws submesh i).
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    friend bool operator==(const SubMesh&, const SubMesh&) = default;
};

// Triangle geometry in the mesh's local space (metres). Every vertex has a
// position, a normal and a texture coordinate ((0, 0) bottom-left); three
// indices make a triangle, wound clockwise seen from its front (the
// left-handed convention: a backend that culls back faces sets clockwise as
// the front). `bounds` holds every position.
struct MeshGeometry {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> submeshes;
    Bounds bounds;

    // Whether the data can be drawn, or what is wrong with it (counts that
    // differ, a triangle list not a multiple of three, an index past the
    // vertices, submeshes that leave the index list): a phrase after "the mesh".
    Result<void> Drawable() const;
    // Recomputes `bounds` from the positions.
    void RecalculateBounds();
    // Replaces the normals by the area-weighted average of the faces around each vertex.
    void RecalculateNormals();
    int VertexCount() const { return static_cast<int>(positions.size()); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
};

} // namespace engine
