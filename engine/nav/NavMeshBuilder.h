#pragma once

#include "engine/core/Result.h"
#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavGeometry.h"

#include <vector>

namespace engine {

// The outcome of a bake: Detour tile data, or what went wrong.
using NavBakeResult = Result<std::vector<unsigned char>>;

// The most cells a bake's grid spans along x or along z (820 m at 0.2 m
// cells, far beyond a level); a larger grid is refused as an error, since
// Recast's columns for it would take gigabytes or overflow its cell count.
inline constexpr int MaxGridCellsPerSide = 4096;

// Builds Detour tile data from level geometry with Recast: voxelise,
// filter, erode by the agent radius, partition into regions, trace
// contours, make polygons and their detail mesh. Every polygon gets the
// walkable flag (Recast leaves flags at 0, which Detour's filters skip).
// The same geometry and settings give the same bytes. Geometry wider than
// MaxGridCellsPerSide cells is an error saying how wide it is.
NavBakeResult BuildNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings);

// The walk flag every baked polygon carries.
inline constexpr unsigned short NavWalkableFlag = 1;

} // namespace engine
