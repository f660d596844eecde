/*
 * Turns Bullet's contact manifolds into enter and exit hooks. Gather reads the manifolds after a
 * step and, through AddManifoldPair, stamps each touching pair's record in the sorted `touching`
 * list with the step number. Deliver then compares the stamps with the current step, turns new
 * records into enters and stale ones into exits, and runs the hooks through DeliverSide. It has to
 * follow the Gather of the same step, because the next Gather discards the points an enter needs.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/Behaviour.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <algorithm>
#include <tuple>

namespace engine {

namespace {
// Bullet keeps manifold points a little beyond touching; points farther
// apart than this do not count as a touch.
constexpr float ContactOffset = 0.01f;

Vector3 VelocityOf(const ColliderEntry& entry) {
    // The velocity from before the step is used because the solver has already changed the current
    // one when contacts are read. A static side counts as at rest.
    return entry.owner != nullptr ? BulletMath::FromBullet(entry.owner->velocityBeforeStep) : Vector3{0.0f};
}

bool IsDynamic(const ColliderEntry& entry) {
    return entry.owner != nullptr && !entry.owner->rigidbody->IsKinematic();
}

} // namespace

ContactTracker::ContactTracker(PhysicsSystem& system) : system(system) {
    // A throw makes many touches begin at once in the middle of play: room for a busy step's up front.
    touching.reserve(256);
    enteringPoints.reserve(64);
    events.reserve(128);
    eventPoints.reserve(128);
}

// Its object's behaviours and, when its body is on another object, that object's too.
void ContactTracker::GatherReceivers(const Collider& collider) {
    receivers.clear();
    auto addFrom = [&](const SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
                receivers.emplace_back(behaviour);
            }
        }
    };
    addFrom(collider.GetSceneObject());
    // The objects are compared so that a body on the collider's own object does not put the same
    // behaviours in the list twice.
    if (Rigidbody* body = collider.AttachedRigidbody();
        body != nullptr && &body->GetSceneObject() != &collider.GetSceneObject()) {
        addFrom(body->GetSceneObject());
    }
}

void ContactTracker::Gather(btCollisionDispatcher& dispatcher) {
    // Counting starts at 1, so a fresh record's seenInStep of 0 cannot pass for the current step.
    ++step;
    enteringPoints.clear();
    std::vector<ContactPoint>& points = manifoldPoints;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        points.clear();
        int childA = -1;
        int childB = -1;
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            if (point.getDistance() > ContactOffset) {
                continue;
            }
            // Reported halfway between the two surfaces: at a distance of -0.02 each surface point
            // lies 0.01 from it.
            const Vector3 middle =
                BulletMath::FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            points.push_back({middle, BulletMath::FromBullet(point.m_normalWorldOnB), point.getDistance()});
            childA = point.m_index0;
            childB = point.m_index1;
        }
        if (!points.empty()) {
            AddManifoldPair(*manifold->getBody0(), childA, *manifold->getBody1(), childB, points);
        }
    }
}

void ContactTracker::AddManifoldPair(const btCollisionObject& objectA, int childA,
                                     const btCollisionObject& objectB, int childB,
                                     const std::vector<ContactPoint>& points) {
    ColliderEntry* a = system.EntryAt(objectA, childA);
    ColliderEntry* b = system.EntryAt(objectB, childB);
    // Colliders of one body do not report each other. The null test comes first because two static
    // colliders also have equal owners.
    if (a == nullptr || b == nullptr || (a->owner != nullptr && a->owner == b->owner)) {
        return;
    }
    // A kinematic body against a static collider therefore counts when either is a trigger, but
    // not as a collision.
    const bool trigger = a->collider->IsTrigger() || b->collider->IsTrigger();
    // Like the contacts of two static colliders, a trigger needs a body on
    // one side and a collision a dynamic body on one side.
    if (trigger ? a->owner == nullptr && b->owner == nullptr : !IsDynamic(*a) && !IsDynamic(*b)) {
        return;
    }
    float sign = 1.0f;
    // The smaller sequence goes first, so a pair has one key whichever way Bullet lists it:
    // sequences 7 and 3 become {3, 7}, and the sign of -1 turns the normals to point from the
    // second towards the first.
    if (a->sequence > b->sequence) {
        std::swap(a, b);
        sign = -1.0f;
    }
    const Key key{a->sequence, b->sequence};
    bool added = false;
    Pair& pair = Find(key, added).pair;
    // Set once and kept for the whole touch, so the exit is sent as the same kind, trigger or
    // collision, as the enter and carries the relative velocity of the first contact.
    if (added) {
        pair.first = a->collider;
        pair.second = b->collider;
        pair.trigger = trigger;
        pair.relativeVelocity = VelocityOf(*b) - VelocityOf(*a);
    }
    pair.seenInStep = step;
    // Stays false until Deliver, so when several manifolds in one step belong to the same new
    // pair, the points of all of them are collected.
    if (!pair.entered) {
        for (ContactPoint point : points) {
            point.normal *= sign;
            enteringPoints.push_back({key, enteringPoints.size(), point});
        }
    }
}

ContactTracker::Touch& ContactTracker::Find(const Key& key, bool& added) {
    // Inserting at the lower bound keeps the list sorted for the binary searches. The returned
    // reference holds only until the next insertion or removal.
    const auto at = std::ranges::lower_bound(touching, key, {}, &Touch::key);
    added = at == touching.end() || at->key != key;
    return added ? *touching.insert(at, Touch{key, {}}) : *at;
}

void ContactTracker::Forget(std::uint64_t sequence) {
    std::erase_if(touching, [&](const Touch& item) {
        return item.key.first == sequence || item.key.second == sequence;
    });
}

bool ContactTracker::Touching(const Collider& a, const Collider& b) const {
    const Key key =
        a.Sequence() < b.Sequence() ? Key{a.Sequence(), b.Sequence()} : Key{b.Sequence(), a.Sequence()};
    return std::ranges::binary_search(touching, key, {}, &Touch::key);
}

void ContactTracker::Deliver() {
    events.clear();
    eventPoints.clear();
    // In key order, each pair's points in the order found (a sort in place, unlike a stable one).
    std::ranges::sort(enteringPoints, {},
                      [](const EnteringPoint& entering) { return std::tie(entering.key, entering.order); });
    // Both lists are sorted by key, so one pass matches them. Points whose pair Forget has removed
    // since Gather have a key missing from `touching`; the inner loop steps over them.
    auto entering = enteringPoints.begin();
    for (Touch& item : touching) {
        Pair& pair = item.pair;
        if (pair.seenInStep != step) {
            events.push_back(
                {Phase::Exit, pair.first, pair.second, pair.trigger, pair.relativeVelocity, 0, 0});
            continue;
        }
        if (!pair.entered) {
            pair.entered = true;
            // Positions rather than iterators, since eventPoints may reallocate as later pairs add
            // to it.
            const std::size_t begin = eventPoints.size();
            for (; entering != enteringPoints.end() && entering->key <= item.key; ++entering) {
                if (entering->key == item.key) {
                    eventPoints.push_back(entering->point);
                }
            }
            events.push_back({Phase::Enter, pair.first, pair.second, pair.trigger, pair.relativeVelocity,
                              begin, eventPoints.size()});
        }
    }
    // Ended pairs are dropped before any hook runs. The events hold their own copies, so a hook
    // that makes a collider leave, and so changes `touching`, does not disturb the loop below.
    std::erase_if(touching, [&](const Touch& item) { return item.pair.seenInStep != step; });
    // An object a hook destroys stays until the end of the frame, so it still
    // hears, and is heard in, the rest of the step's contacts.
    for (const Event& event : events) {
        Collider* first = event.first.Get();
        Collider* second = event.second.Get();
        if (first == nullptr || second == nullptr) {
            continue;
        }
        DeliverSide(*first, *second, event, true);
        // Looked up again because the first side's hooks may have removed either collider.
        first = event.first.Get();
        second = event.second.Get();
        if (first != nullptr && second != nullptr) {
            DeliverSide(*second, *first, event, false);
        }
    }
}

// Stored velocity and normals are from the first collider's view and are negated for the second.
// With the first at rest and the second moving at -5 along an axis, the first side hears -5 and
// the second +5.
void ContactTracker::DeliverSide(Collider& receiver, Collider& other, const Event& event,
                                 bool receiverIsFirst) {
    // The same Collision is reused for each delivery, so leftovers of the previous one are
    // cleared; clearing the vector keeps its memory.
    collision.collider = nullptr;
    collision.gameObject = nullptr;
    collision.rigidbody = nullptr;
    collision.relativeVelocity = Vector3{0.0f};
    collision.contacts.clear();
    if (!event.trigger) {
        collision.collider = &other;
        collision.gameObject = &other.GetSceneObject();
        collision.rigidbody = other.AttachedRigidbody();
        const float sign = receiverIsFirst ? 1.0f : -1.0f;
        collision.relativeVelocity = event.relativeVelocity * sign;
        collision.contacts.assign(eventPoints.begin() + static_cast<std::ptrdiff_t>(event.pointsBegin),
                                  eventPoints.begin() + static_cast<std::ptrdiff_t>(event.pointsEnd));
        for (ContactPoint& point : collision.contacts) {
            point.normal *= sign;
        }
    }
    const Ref<Collider> otherRef(&other);
    GatherReceivers(receiver);
    // By index: a hook may add a collider elsewhere, never a receiver here, but the list is the tracker's.
    for (std::size_t index = 0; index < receivers.size(); ++index) {
        Behaviour* behaviour = receivers[index].Get();
        if (behaviour == nullptr) {
            continue;
        }
        // Both `other` and the pointers inside `collision` refer to this collider, so once it is
        // gone the remaining receivers are not called.
        if (otherRef.Get() == nullptr) {
            return;
        }
        if (event.trigger) {
            event.phase == Phase::Enter ? behaviour->OnTriggerEnter(other) : behaviour->OnTriggerExit(other);
        } else {
            event.phase == Phase::Enter ? behaviour->OnCollisionEnter(collision)
                                        : behaviour->OnCollisionExit(collision);
        }
    }
}

} // namespace engine
