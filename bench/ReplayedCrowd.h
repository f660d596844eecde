#pragma once

#include "bench/PlayHistory.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <optional>
#include <vector>

namespace engine {
class World;
}

namespace bench_game {

// The game's navigation mesh and crowd settings copied onto a Detour crowd
// of its own, which gains and loses agents as the game's did over a
// recorded stretch, its chasing agents walking after the player's recorded
// position on the copied mesh.
class ReplayedCrowd {
public:
    ReplayedCrowd(engine::World& game, const PlayHistory& history);
    ~ReplayedCrowd();
    ReplayedCrowd(const ReplayedCrowd&) = delete;
    ReplayedCrowd& operator=(const ReplayedCrowd&) = delete;

    // Brings the crowd to the agents the game's had after a recorded frame:
    // those that left it leave, those that joined join where they stood, and
    // those chasing walk after the player's recorded position.
    void Gather(int recordedFrame);
    void Update(float seconds) { crowd->update(seconds, nullptr); }

private:
    const PlayHistory& history;
    dtNavMesh* mesh = nullptr;
    dtCrowd* crowd = nullptr;
    dtNavMeshQuery* query = nullptr;
    // Where the chasing agents walk to: the player's position on the mesh.
    struct Target {
        engine::Vector3 position;
        dtPolyRef ref;
        float point[3];
    };
    std::optional<Target> target;
    // The copy's agent for each slot of the game's crowd, or -1.
    std::vector<int> copyOf;
};

} // namespace bench_game
