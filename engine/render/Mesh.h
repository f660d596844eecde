#pragma once

#include "engine/core/DataAsset.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/MeshPrimitives.h"

#include <cstdint>

namespace engine {

// Adds the JSON codec of mesh geometry: a built-in shape's name or the data itself.
void AddMeshCodec();

template <typename T> class TypeBuilder;

// A mesh asset: triangle geometry shared by every renderer that names it.
//
// File format (JSON, "type": "Mesh"), one field "geometry", either the name
// of a built-in shape:
//   {"type": "Mesh", "geometry": "Capsule"}
// or the data itself:
//   {"type": "Mesh", "geometry": {
//      "positions": [[x, y, z], ...],          required
//      "normals":   [[x, y, z], ...],          optional; computed when absent
//      "uvs":       [[u, v], ...],             optional; (0, 0) when absent
//      "submeshes": [[i, j, k, ...], ...]}}    required; one index list per material slot
// Indices are whole numbers from 0, three per triangle, clockwise seen from
// the front. The bounds are computed from the positions.
class Mesh : public DataAsset {
public:
    using Reflected = engine::ReflectedClass<Mesh, DataAsset>;
    Mesh() = default;
    explicit Mesh(MeshGeometry geometry) { SetGeometry(std::move(geometry)); }
    static void Describe(TypeBuilder<Mesh>& type);

    // One shared instance per built-in shape.
    static const AssetRef<Mesh>& Primitive(PrimitiveType type);

    const MeshGeometry& Geometry() const { return geometry; }
    // Replaces the geometry (which must be Drawable()) and bumps Version().
    void SetGeometry(MeshGeometry value);
    const Bounds& GetBounds() const { return geometry.bounds; }
    int SubMeshCount() const { return static_cast<int>(geometry.submeshes.size()); }
    // Grows with every change of the geometry, so a backend knows when to upload it again.
    std::uint64_t Version() const { return version; }

private:
    MeshGeometry geometry;
    std::uint64_t version = 0;
};

} // namespace engine
