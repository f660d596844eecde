#pragma once

#include "bench/PlayHistory.h"
#include "bench/ReplayedCrowd.h"
#include "bench/ReplayedWorld.h"

#include <btBulletDynamicsCommon.h>
#include <utility>
#include <vector>

namespace engine {
class World;
}

namespace bench_game {

// A frame of the recorded stretch on bare Bullet and Detour: the game's
// bodies (as built, or only those needed) and crowd replay the stretch back
// and forth from its last frame, so poses never jump; the fixed steps and
// the crowd's update follow. Holding only what is needed, the frame also
// asks the queries the game's code asks, through the broadphase and an exact
// shape test, and walks the step's contacts once, finding the pairs that
// began and ended: the floor the game's frame is measured against.
class ReplayedFrame {
public:
    ReplayedFrame(engine::World& game, const PlayHistory& history, Holding holding);

    // Out of line, as the game's timed frame is.
    [[gnu::noinline]] void Step();

    // Pairs that began touching over the frames played (keeps the walk honest).
    long long Enters() const { return enters; }
    btDiscreteDynamicsWorld& Bullet() { return world.Bullet(); }

private:
    void AskPacks(int recordedFrame);
    void PullWithMagnets(int recordedFrame);
    // The objects with `role` whose shapes touch the sphere; with Marked, only bodies.
    void Overlap(const btVector3& center, float radius, int role);
    void WalkContacts();
    // Bullet sweeps a fast body along its step only when its shape is convex; thrown bodies whose
    // shape is a compound (a collider off the body's origin) are swept by hand, as any program on
    // Bullet must to keep them from passing through walls.
    void NoteFastCompounds();
    void PullBackFastCompounds();

    const PlayHistory& history;
    Holding holding;
    ReplayedWorld world;
    ReplayedCrowd crowd;
    int recorded;
    int frame = 0;
    float owed = 0.0f;
    // The query probe, resized for each query, and what the last one found.
    btSphereShape probeShape{1.0f};
    btCollisionObject probe;
    std::vector<btCollisionObject*> found;
    // The touching pairs after the last step and the one before.
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> touching;
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> touchedBefore;
    struct FastBody {
        btRigidBody* body;
        btVector3 origin;
        btVector3 centre;
    };
    std::vector<FastBody> fastBodies;
    long long enters = 0;
    long long playerSeen = 0;
};

} // namespace bench_game
