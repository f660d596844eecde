#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class btCollisionDispatcher;
class btCollisionObject;

namespace engine {

class Collider;
class PhysicsSystem;

// Which pairs of colliders touch after each step, and the enter and exit
// hooks for pairs that began or ended. Pairs are keyed by the colliders'
// joining order, so hooks run in the same order run after run: for each
// pair in key order its enter or exit reaches the first collider's side,
// then the second's. A side is the behaviours of the collider's object and,
// when the body is elsewhere, of the body's object, disabled ones included.
class ContactTracker {
public:
    explicit ContactTracker(PhysicsSystem& system) : system(system) {}

    // Reads Bullet's contact manifolds after a step.
    void Gather(btCollisionDispatcher& dispatcher);
    // Runs the hooks of pairs that began or ended in the last step. Hooks may
    // destroy, deactivate or change anything: the events were fixed before
    // the first one ran. An object destroyed in a hook stays until the end of
    // the frame and still takes part in the step's remaining events.
    void Deliver();
    // Drops the pairs of a collider that left physics (without exit hooks).
    void Forget(std::uint64_t sequence);
    // Whether two colliders touched in the last step (tests and tools).
    bool Touching(const Collider& a, const Collider& b) const;

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Pair {
        Ref<Collider> first;
        Ref<Collider> second;
        bool trigger = false;
        // Normals point from the second collider towards the first.
        std::vector<ContactPoint> points;
        // The second side's velocity minus the first's.
        Vector3 relativeVelocity{0.0f};
        // The last step that found the pair touching, and whether its enter was delivered.
        std::uint64_t seenInStep = 0;
        bool entered = false;
    };
    enum class Phase { Enter, Exit };
    struct Event {
        Phase phase;
        Pair pair;
    };

    void AddManifoldPair(const btCollisionObject& objectA, int childA, const btCollisionObject& objectB,
                         int childB, const std::vector<ContactPoint>& points);
    static void DeliverSide(Collider& receiver, Collider& other, const Event& event, bool receiverIsFirst);

    PhysicsSystem& system;
    // Kept from step to step, so a lasting touch costs a lookup, not a new record.
    std::map<Key, Pair> touching;
    std::uint64_t step = 0;
};

} // namespace engine
