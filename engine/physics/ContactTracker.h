#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

#include <cstdint>
#include <utility>
#include <vector>

class btCollisionDispatcher;
class btCollisionObject;

namespace engine {

class Behaviour;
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
    explicit ContactTracker(PhysicsSystem& system);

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
        // The second side's velocity minus the first's.
        Vector3 relativeVelocity{0.0f};
        // The last step that found the pair touching, and whether its enter was delivered.
        std::uint64_t seenInStep = 0;
        bool entered = false;
    };
    enum class Phase { Enter, Exit };
    struct Event {
        Phase phase;
        Ref<Collider> first;
        Ref<Collider> second;
        bool trigger;
        Vector3 relativeVelocity;
        // The enter's points, in eventPoints.
        std::size_t pointsBegin;
        std::size_t pointsEnd;
    };

    void AddManifoldPair(const btCollisionObject& objectA, int childA, const btCollisionObject& objectB,
                         int childB, const std::vector<ContactPoint>& points);
    void DeliverSide(Collider& receiver, Collider& other, const Event& event, bool receiverIsFirst);
    // Fills `receivers` with the behaviours that hear about a contact of `collider`.
    void GatherReceivers(const Collider& collider);

    PhysicsSystem& system;
    struct Touch {
        Key key;
        Pair pair;
    };
    // A point of a pair not yet entered, in the order found. Normals point
    // from the second collider towards the first.
    struct EnteringPoint {
        Key key;
        std::size_t order;
        ContactPoint point;
    };
    Touch& Find(const Key& key, bool& added);

    // Sorted by key and kept from step to step, so a lasting touch costs a lookup, not a new record.
    std::vector<Touch> touching;
    // Points matter only for the enter, delivered in the step that found them.
    std::vector<EnteringPoint> enteringPoints;
    std::uint64_t step = 0;
    // Kept from step to step too, so that a step without new pairs allocates nothing.
    std::vector<ContactPoint> manifoldPoints;
    std::vector<Event> events;
    std::vector<ContactPoint> eventPoints;
    std::vector<Ref<Behaviour>> receivers;
    Collision collision;
};

} // namespace engine
