/*
 * Rebuilds the game's navigation mesh and crowd as a private Detour copy and steers it from
 * recorded frames. The constructor copies the tiles, then the crowd settings, and ends by
 * gathering the last recorded frame. From then on Gather matches the agents and their target to a
 * frame and Update moves them; the table of copied slots carries each agent from one Gather to the
 * next.
 */
#include "bench/ReplayedCrowd.h"

#include "engine/nav/NavigationSystem.h"

#include <cstring>

namespace bench_game {

ReplayedCrowd::ReplayedCrowd(engine::World& game, const PlayHistory& history) : history(history) {
    engine::NavigationSystem& navigation = engine::NavigationSystem::Of(game);
    dtCrowd& source = *navigation.DetourCrowd();
    const dtNavMesh& sourceMesh = *navigation.DetourMesh();
    mesh = dtAllocNavMesh();
    mesh->init(sourceMesh.getParams());
    for (int tile = 0; tile < sourceMesh.getMaxTiles(); ++tile) {
        const dtMeshTile* from = sourceMesh.getTile(tile);
        if (from != nullptr && from->header != nullptr) {
            // The mesh takes ownership of this buffer through DT_TILE_FREE_DATA and frees it with
            // Detour's allocator, so each tile needs a dtAlloc copy of its own; sharing the game's
            // data would free it twice.
            auto* data = static_cast<unsigned char*>(dtAlloc(from->dataSize, DT_ALLOC_PERM));
            std::memcpy(data, from->data, static_cast<std::size_t>(from->dataSize));
            mesh->addTile(data, from->dataSize, DT_TILE_FREE_DATA, 0, nullptr);
        }
    }
    crowd = dtAllocCrowd();
    crowd->init(engine::NavigationSystem::MaxAgents, 2.0f, mesh);
    // Set after init, which fills these slots with Detour's defaults.
    crowd->setObstacleAvoidanceParams(0, source.getObstacleAvoidanceParams(0));
    *crowd->getEditableFilter(0) = *source.getFilter(0);
    query = dtAllocNavMeshQuery();
    query->init(mesh, 2048);
    copyOf.assign(engine::NavigationSystem::MaxAgents, -1);
    Gather(history.frames - 1);
}

ReplayedCrowd::~ReplayedCrowd() {
    // The query and the crowd both point into the mesh, so it goes last.
    dtFreeNavMeshQuery(query);
    dtFreeCrowd(crowd);
    dtFreeNavMesh(mesh);
}

void ReplayedCrowd::Gather(int recordedFrame) {
    const std::vector<PlayHistory::Agent>& standing = history.crowds[static_cast<std::size_t>(recordedFrame)];
    std::vector<bool> stays(copyOf.size(), false);
    for (const PlayHistory::Agent& agent : standing) {
        stays[static_cast<std::size_t>(agent.index)] = true;
    }
    // Leavers go first, so their places are free again when newcomers are added.
    for (std::size_t index = 0; index < copyOf.size(); ++index) {
        if (copyOf[index] >= 0 && !stays[index]) {
            crowd->removeAgent(copyOf[index]);
            copyOf[index] = -1;
        }
    }
    const engine::Vector3& player = history.player[static_cast<std::size_t>(recordedFrame)];
    // Measured from the position of the last successful search, so small moves add up until they
    // reach RepathDistance. A failed search keeps the old target.
    const bool retarget =
        !target || glm::distance(target->position, player) >= engine::NavigationSystem::RepathDistance;
    if (retarget) {
        const float extents[3] = {2.0f, 4.0f, 2.0f};
        Target found{player, 0, {}};
        // The search can succeed with reference 0 when its box, 4 by 8 by 4 units around the
        // player, meets no polygon.
        if (dtStatusSucceed(
                query->findNearestPoly(&player.x, extents, crowd->getFilter(0), &found.ref, found.point)) &&
            found.ref != 0) {
            target = found;
        }
    }
    for (const PlayHistory::Agent& agent : standing) {
        int& copy = copyOf[static_cast<std::size_t>(agent.index)];
        bool joined = false;
        if (copy < 0) {
            copy = crowd->addAgent(&agent.position.x, &agent.params);
            joined = true;
        }
        // A full crowd returns -1; the slot stays empty and the next Gather tries again.
        if (copy < 0) {
            continue;
        }
        // Which steering the crowd does for an agent changes with its state
        // (a waiting agent samples no avoidance): the copy does what the game's did.
        if (const dtCrowdAgentParams& current = crowd->getAgent(copy)->params;
            current.updateFlags != agent.params.updateFlags) {
            dtCrowdAgentParams params = current;
            params.updateFlags = agent.params.updateFlags;
            crowd->updateAgentParameters(copy, &params);
        }
        const bool walking = crowd->getAgent(copy)->targetState != DT_CROWDAGENT_TARGET_NONE;
        if (agent.chasing && target && (joined || retarget || !walking)) {
            crowd->requestMoveTarget(copy, target->ref, target->point);
        } else if (!agent.chasing && walking) {
            crowd->resetMoveTarget(copy);
        }
    }
}

} // namespace bench_game
