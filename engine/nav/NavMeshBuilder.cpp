/*
 * Turns a triangle soup into Detour tile data by passing one Bake through a chain of Recast steps.
 * BuildNavMesh fixes their order: settings and bounds, grid size, solid heightfield, compact
 * heightfield with regions, contours and polygons, and last the packed tile. A step reads what
 * earlier ones left in the Bake, so none can be moved or skipped. A failing step ends the bake
 * with an error, and the intermediate products are freed when the Bake goes out of scope.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <memory>

namespace engine {
namespace {

// Recast has a separate free function for each product, so the overload chosen by pointer type is
// what pairs an allocation with its proper release.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T> using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// One bake's intermediate products; each step fills the next.
struct Bake {
    rcConfig config{};
    // False turns off Recast's logging and timers, so a failing step reports only through its
    // return value.
    rcContext context{false};
    RecastPtr<rcHeightfield> solid{rcAllocHeightfield()};
    RecastPtr<rcCompactHeightfield> compact{rcAllocCompactHeightfield()};
    RecastPtr<rcContourSet> contours{rcAllocContourSet()};
    RecastPtr<rcPolyMesh> polygons{rcAllocPolyMesh()};
    RecastPtr<rcPolyMeshDetail> detail{rcAllocPolyMeshDetail()};
};

// Converts metres to whole cells, rounding against the agent: height and radius go up so that it
// surely fits, climb goes down so that no step above agentClimb is accepted. With the default
// settings, height is 2.0 / 0.1 = 20 cells, climb 0.4 / 0.1 = 4, and radius 0.5 / 0.2 = 2.5, which
// becomes 3 cells or 0.6 m.
void Configure(Bake& bake, const NavGeometry& geometry, const NavBakeSettings& settings) {
    rcConfig& config = bake.config;
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.agentMaxSlope;
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(settings.edgeMaxLength / config.cs);
    config.maxSimplificationError = settings.edgeMaxError;
    // Recast takes areas here, so the settings act as the side of a square: 8 gives 64 cells and
    // 20 gives 400.
    config.minRegionArea = settings.regionMinSize * settings.regionMinSize;
    config.mergeRegionArea = settings.regionMergeSize * settings.regionMergeSize;
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Turns the distance from cells into metres, 6 x 0.2 = 1.2 by default. A setting below 0.9
    // cells becomes 0, which tells Recast not to sample the interior heights at all.
    config.detailSampleDist =
        settings.detailSampleDistance < 0.9f ? 0.0f : config.cs * settings.detailSampleDistance;
    config.detailSampleMaxError = config.ch * settings.detailSampleMaxError;
    rcCalcBounds(geometry.vertices.data(), geometry.VertexCount(), config.bmin, config.bmax);
}

// Recast converts the bounds to a whole number of cells and allocates a
// column per cell: bounds far beyond a level would overflow the count or
// exhaust memory, so they are refused before the grid is sized.
Result<void> SizeGrid(rcConfig& config) {
    // Subtracting in double keeps two huge but finite float bounds from overflowing to infinity
    // and being reported as not finite.
    const double width = (double(config.bmax[0]) - config.bmin[0]) / config.cs;
    const double depth = (double(config.bmax[2]) - config.bmin[2]) / config.cs;
    // This must come before the limit test, since NaN compares false with everything and would
    // pass it.
    if (!std::isfinite(width) || !std::isfinite(depth)) {
        return Error{"the walkable geometry has a position that is not a finite number (is an object scaled "
                     "without bound?)"};
    }
    if (width > MaxGridCellsPerSide || depth > MaxGridCellsPerSide) {
        return Error{fmt::format("the walkable geometry spans {:g} x {:g} m, more than {} cells of {:g} m a "
                                 "side (is an object scaled far too large?)",
                                 double(config.bmax[0]) - config.bmin[0],
                                 double(config.bmax[2]) - config.bmin[2], MaxGridCellsPerSide, config.cs)};
    }
    // Here config.height receives the number of cells along z, not a vertical size.
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return {};
}

bool Rasterise(Bake& bake, const NavGeometry& geometry) {
    rcConfig& config = bake.config;
    if (!rcCreateHeightfield(&bake.context, *bake.solid, config.width, config.height, config.bmin,
                             config.bmax, config.cs, config.ch)) {
        return false;
    }
    // Triangles start as unwalkable (0) and the marking call changes only those within the slope
    // limit. Steeper ones are still rasterised below, so they stand as obstacles.
    std::vector<unsigned char> areas(geometry.TriangleCount(), 0);
    rcMarkWalkableTriangles(&bake.context, config.walkableSlopeAngle, geometry.vertices.data(),
                            geometry.VertexCount(), geometry.triangles.data(), geometry.TriangleCount(),
                            areas.data());
    // The climb is the merge threshold: where spans overlap and their tops differ by no more than
    // this, the merged span keeps the walkable mark.
    return rcRasterizeTriangles(&bake.context, geometry.vertices.data(), geometry.VertexCount(),
                                geometry.triangles.data(), areas.data(), geometry.TriangleCount(),
                                *bake.solid, config.walkableClimb);
}

// The filters work on the solid heightfield and must finish first, because the compact one takes
// over only spans still marked walkable. Erosion then pulls the area back by the agent's radius,
// so that its centre may go right up to a polygon's edge. It precedes the distance field, from
// which the regions are grown.
bool Partition(Bake& bake) {
    const rcConfig& config = bake.config;
    rcFilterLowHangingWalkableObstacles(&bake.context, config.walkableClimb, *bake.solid);
    rcFilterLedgeSpans(&bake.context, config.walkableHeight, config.walkableClimb, *bake.solid);
    rcFilterWalkableLowHeightSpans(&bake.context, config.walkableHeight, *bake.solid);
    return rcBuildCompactHeightfield(&bake.context, config.walkableHeight, config.walkableClimb, *bake.solid,
                                     *bake.compact) &&
           rcErodeWalkableArea(&bake.context, config.walkableRadius, *bake.compact) &&
           rcBuildDistanceField(&bake.context, *bake.compact) &&
           rcBuildRegions(&bake.context, *bake.compact, 0, config.minRegionArea, config.mergeRegionArea);
}

// The detail mesh needs the compact heightfield as well as the polygons, since it samples surface
// heights from it; both must still be alive here.
bool Polygonise(Bake& bake) {
    const rcConfig& config = bake.config;
    return rcBuildContours(&bake.context, *bake.compact, config.maxSimplificationError, config.maxEdgeLen,
                           *bake.contours) &&
           rcBuildPolyMesh(&bake.context, *bake.contours, config.maxVertsPerPoly, *bake.polygons) &&
           rcBuildPolyMeshDetail(&bake.context, *bake.polygons, *bake.compact, config.detailSampleDist,
                                 config.detailSampleMaxError, *bake.detail);
}

NavBakeResult MakeDetourData(Bake& bake, const NavBakeSettings& settings) {
    rcPolyMesh& mesh = *bake.polygons;
    for (int i = 0; i < mesh.npolys; ++i) {
        if (mesh.areas[i] == RC_WALKABLE_AREA) {
            mesh.flags[i] = NavWalkableFlag;
        }
    }
    dtNavMeshCreateParams params;
    // Zeroing matters because the fields not set below, such as the off-mesh connections and the
    // tile's grid position, are read by Detour too.
    std::memset(&params, 0, sizeof(params));
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = bake.detail->meshes;
    params.detailVerts = bake.detail->verts;
    params.detailVertsCount = bake.detail->nverts;
    params.detailTris = bake.detail->tris;
    params.detailTriCount = bake.detail->ntris;
    // These three are in metres, as Detour expects, and not the rounded cell counts held in the
    // config.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, mesh.bmin);
    rcVcopy(params.bmax, mesh.bmax);
    params.cs = bake.config.cs;
    params.ch = bake.config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return Error{"Detour could not make tile data from the polygons"};
    }
    // The buffer belongs to Detour's allocator, so its bytes are copied out and it is returned
    // through dtFree, not delete.
    std::vector<unsigned char> detourData(data, data + size);
    dtFree(data);
    return detourData;
}

} // namespace

NavBakeResult BuildNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings) {
    // Has to precede Configure: rcCalcBounds reads the first vertex without looking at the count.
    if (geometry.TriangleCount() == 0) {
        return Error{"no walkable geometry (no static colliders and no navigation-static objects)"};
    }
    Bake bake;
    Configure(bake, geometry, settings);
    if (const Result<void> sized = SizeGrid(bake.config); !sized) {
        return sized.Error();
    }
    if (!Rasterise(bake, geometry) || !Partition(bake) || !Polygonise(bake)) {
        return Error{"Recast could not build the mesh (out of memory or a degenerate grid)"};
    }
    // Recast can succeed and still leave no polygons, for example when all triangles are too steep
    // or erosion removes a narrow floor. This gets its own error because the cure lies in the
    // level or the settings.
    if (bake.polygons->npolys == 0) {
        return Error{"no walkable geometry: no surface is flat and wide enough for the agent"};
    }
    return MakeDetourData(bake, settings);
}

} // namespace engine
