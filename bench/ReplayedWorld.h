#pragma once

#include "bench/PlayHistory.h"

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class World;
}

namespace bench_game {

// What a copy of the game's Bullet world holds.
enum class Holding {
    // Every object and joint the game's world holds, as the engine set them up.
    AsBuilt,
    // What a program written on bare Bullet would put there: only bodies
    // with a solid shape or a dynamic one, only joints that can act (one of
    // their bodies dynamic), and no pairs of two static objects.
    Needed,
};

// The game's bodies copied onto a Bullet world of their own: the same
// shapes, poses, masses, layers, activation states, joints and solver
// settings. Over the timed stretch the game's code writes poses (the
// animated bone bodies of every character, the agents' and the player's
// bodies, the triggers riding on them), turns bodies kinematic or dynamic (a
// bone becoming a ragdoll part when its enemy dies) and moves bodies between
// layers, and moving bodies cost Bullet far more than resting ones
// (broadphase updates, new pairs); so the copy replays those writes frame by
// frame, as a bare program animating and walking the same characters would
// make them, and leaves every other move to Bullet, keeping awake the bodies
// the game's Bullet had awake.
class ReplayedWorld {
public:
    ReplayedWorld(engine::World& game, const PlayHistory& history, Holding holding);
    ~ReplayedWorld();
    ReplayedWorld(const ReplayedWorld&) = delete;
    ReplayedWorld& operator=(const ReplayedWorld&) = delete;

    // The set-ups and poses of a recorded frame.
    void Place(int recordedFrame);
    btDiscreteDynamicsWorld& Bullet() { return bullet; }

    // What a copied object was in the game, in its user index.
    static constexpr int PlayerPart = 1;
    static constexpr int Marked = 2;

private:
    // How a pose is written, as the game's physics system writes it.
    enum class Motion {
        Kinematic, // Bullet taking the move as the body's velocity
        Dynamic,   // waking the body
        Static,    // with the bounding box that Bullet updates only for moving bodies
    };
    struct Body {
        btRigidBody* copy;
        bool inWorld = false;
        int group;
        int mask;
        // Its set-up now; whether it needs to be in the world.
        BodySetup setup;
    };
    struct Track {
        btCollisionObject* copy;
        std::vector<std::optional<btTransform>> poses;
        Motion motion;
        // The body's set-ups, by frame, and the one it has now (bodies only).
        const PlayHistory::Track* recorded = nullptr;
        int setUp = 0;
        Body* body = nullptr;
    };
    struct Joint {
        std::unique_ptr<btConeTwistConstraint> constraint;
        Body* a;
        Body* b;
        bool unlinked;
        bool inWorld = false;
    };
    // Rejects the pairs that no program needs: two static objects never touch.
    struct StaticPairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    bool Needed(const BodySetup& setup) const {
        return holding == Holding::AsBuilt || setup.solid || setup.Moves();
    }
    void SetUp(Body& body, const BodySetup& setup);
    void Hold(Body& body, bool held);
    void HoldJoints();
    void Copy(const btCollisionObject& object);
    void CopyIgnoredPairs();
    void CopyJoints(btDiscreteDynamicsWorld& source);
    void Follow(const btCollisionObject& source, btCollisionObject& copy, Body* body);

    Holding holding;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld bullet;
    StaticPairFilter staticPairs;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<Body> bodyStates;
    std::vector<std::unique_ptr<btCollisionObject>> others;
    std::vector<Joint> joints;
    std::unordered_map<const btCollisionObject*, btCollisionObject*> copies;
    std::unordered_map<const btCollisionObject*, Body*> bodyOf;
    const PlayHistory& history;
    int recorded;
    std::vector<Track> tracks;
};

} // namespace bench_game
