#pragma once

#include "engine/core/Result.h"

#include <span>

namespace engine {

// The most polygons one tile may hold: the navigation mesh gives a polygon
// index 16 bits of a reference, so a larger tile's references would alias.
inline constexpr int MaxTilePolygons = 1 << 16;

// Checks Detour tile data before Detour sees it, since Detour trusts every
// count and index in it: the header's counts must lay out exactly `data`'s
// size (the arrays in the order and alignment dtNavMesh::addTile computes),
// and every index the mesh, its queries and the crowd follow (polygon
// vertices and neighbours, detail sub-meshes and triangles, bounding-volume
// leaves and escapes, off-mesh connections) must stay inside its array;
// every polygon's detail mesh must have a triangle on the polygon's
// boundary, and every coordinate must be a number within a million metres,
// as Detour's nearest-point search assumes; every polygon is convex and
// wound as Recast winds them, and neighbours share their edges both ways,
// as Detour's ray walk assumes. No edge leads to another tile: a tile
// stands alone.
// The error says what is wrong, naming the header field or the array entry.
Result<void> CheckDetourTile(std::span<const unsigned char> data);

} // namespace engine
