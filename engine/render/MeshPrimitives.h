#pragma once

#include "engine/render/MeshGeometry.h"

#include <optional>
#include <string_view>

namespace engine {

// The built-in shapes, centred on the origin with one submesh each:
// Cube: 1 m edges, a hard normal per face. Sphere: 1 m diameter.
// Capsule: 2 m tall, 0.5 m radius, along Y. Cylinder: 2 m tall, 0.5 m
// radius, along Y, with caps. Plane: 10 x 10 m in XZ facing +Y (10 x 10
// cells). Quad: 1 x 1 m in XY facing -Z (towards a camera looking along +Z).
enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

class MeshPrimitives {
public:
    static MeshGeometry Make(PrimitiveType type);
    static std::string_view Name(PrimitiveType type);
    static std::optional<PrimitiveType> FromName(std::string_view name);
};

} // namespace engine
