#pragma once

#include "engine/core/Math.h"

#include <DetourCrowd.h>
#include <btBulletDynamicsCommon.h>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {
class World;
}

namespace bench_game {

// What a body is set up as: a character's bone turns from an animated part
// without a solid shape into a falling ragdoll part when it dies, a held
// enemy changes layer, a resting body falls asleep or is woken.
struct BodySetup {
    static BodySetup Of(const btRigidBody& body);
    bool operator==(const BodySetup& other) const = default;
    // Kinematic or dynamic, the simulated part of it.
    bool Moves() const {
        return (collisionFlags & btCollisionObject::CF_KINEMATIC_OBJECT) == 0 && mass > 0.0f;
    }

    int collisionFlags;
    int bodyFlags;
    float mass;
    btVector3 inertia;
    int group;
    int mask;
    btVector3 gravity;
    btVector3 linearFactor;
    btVector3 angularFactor;
    int activation;
    // Whether its shape holds anything solid.
    bool solid;
};

// The sphere queries the game's code asks in a frame: each pack's close and
// long look for the player, and each powered magnet's pull on the marked
// bodies around it.
struct PackQuery {
    engine::Vector3 center;
    float radius;
    float longRadius;
};
struct MagnetQuery {
    engine::Vector3 center;
    float innerRadius;
    float outerRadius;
    float force;
};

// A stretch of the game's play as the copies replay it: the poses that the
// game's code gave each object of its Bullet world in each frame (as it stood
// after the frame), and none in frames where only Bullet moved it (a falling
// ragdoll, a thrown box) or nothing did; each body's set-ups; the player's
// position; the crowd's agents; the queries asked. An object that joined
// late holds its first pose before, one that left its last pose after.
struct PlayHistory {
    void Record(engine::World& game);

    struct Agent {
        // Its slot in the game's crowd.
        int index;
        engine::Vector3 position;
        dtCrowdAgentParams params;
        // A pack that has not seen the player stands.
        bool chasing;
    };
    struct Track {
        std::vector<std::optional<btTransform>> poses;
        int revision = -1;
        // The body's set-ups, and which one it had in each frame.
        std::vector<BodySetup> setups;
        std::vector<int> setupAt;
    };
    std::unordered_map<const btCollisionObject*, Track> tracks;
    // Where the player stood after each frame: the packs chase it.
    std::vector<engine::Vector3> player;
    // The agents in the game's crowd after each frame (they leave it when taken or killed).
    std::vector<std::vector<Agent>> crowds;
    std::vector<std::vector<PackQuery>> packs;
    std::vector<std::vector<MagnetQuery>> magnets;
    int frames = 0;
};

} // namespace bench_game
