/*
 * Draws the navigation state as coloured line segments appended to the caller's list, which is not
 * cleared first. Mesh outlines and agent paths are independent: either is left out when the
 * navigation system has no mesh or no crowd. Both read Detour's own arrays, where a point is three
 * consecutive floats.
 */
#include "engine/nav/NavDebugLines.h"

#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>

namespace engine {
namespace {

Vector3 At(const float* vertex) {
    return {vertex[0], vertex[1], vertex[2]};
}

void AddPolygons(const dtNavMesh& mesh, std::vector<DebugLine>& lines) {
    for (int tileIndex = 0; tileIndex < mesh.getMaxTiles(); ++tileIndex) {
        const dtMeshTile* tile = mesh.getTile(tileIndex);
        // A tile slot without a header holds no tile.
        if (tile == nullptr || tile->header == nullptr) {
            continue;
        }
        for (int polyIndex = 0; polyIndex < tile->header->polyCount; ++polyIndex) {
            const dtPoly& poly = tile->polys[polyIndex];
            // Off-mesh connections are links between two points, not surfaces with an outline.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
                continue;
            }
            for (int corner = 0; corner < poly.vertCount; ++corner) {
                // Wraps to close the outline: four corners give 0-1, 1-2, 2-3 and 3-0.
                const int next = (corner + 1) % poly.vertCount;
                lines.push_back({At(&tile->verts[poly.verts[corner] * 3]),
                                 At(&tile->verts[poly.verts[next] * 3]), NavDebugColors::Polygon});
            }
        }
    }
}

void AddPaths(dtCrowd& crowd, std::vector<DebugLine>& lines) {
    for (int index = 0; index < crowd.getAgentCount(); ++index) {
        const dtCrowdAgent* agent = crowd.getAgent(index);
        if (agent == nullptr || !agent->active) {
            continue;
        }
        // Each segment starts where the last one ended; an agent with no corners adds nothing.
        Vector3 from = At(agent->npos);
        for (int corner = 0; corner < agent->ncorners; ++corner) {
            const Vector3 to = At(&agent->cornerVerts[corner * 3]);
            lines.push_back({from, to, NavDebugColors::Path});
            from = to;
        }
    }
}

} // namespace

void AddNavDebugLines(World& world, std::vector<DebugLine>& lines) {
    NavigationSystem& navigation = NavigationSystem::Of(world);
    if (const dtNavMesh* mesh = navigation.DetourMesh()) {
        AddPolygons(*mesh, lines);
    }
    if (dtCrowd* crowd = navigation.DetourCrowd()) {
        AddPaths(*crowd, lines);
    }
}

} // namespace engine
