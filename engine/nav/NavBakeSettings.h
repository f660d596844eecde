#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/Reflected.h"

namespace engine {

// How the bake tool turns a level's walkable geometry into a navigation
// mesh. Lengths are in metres, the slope in degrees.
class NavBakeSettings : public DataAsset {
public:
    using Reflected = ReflectedClass<NavBakeSettings, DataAsset>;
    static void Describe(TypeBuilder<NavBakeSettings>& type);

    // The agent the mesh is made for: how far walls stay away, how much
    // headroom it needs, how high a step it takes and how steep it climbs.
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    // The voxel grid: horizontal cell size and vertical cell height.
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    // Regions smaller than regionMinSize cells are dropped; regions smaller
    // than regionMergeSize cells are merged into their neighbours.
    int regionMinSize = 8;
    int regionMergeSize = 20;
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    // Detail mesh sampling distance and error (in cells and cell heights).
    float detailSampleDistance = 6.0f;
    float detailSampleMaxError = 1.0f;
};

} // namespace engine
