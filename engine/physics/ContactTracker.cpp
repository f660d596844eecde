#include "engine/physics/ContactTracker.h"

#include "engine/core/Behaviour.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine {
namespace {
// Bullet keeps manifold points a little beyond touching; points farther
// apart than this do not count as a touch.
constexpr float ContactOffset = 0.01f;

Vector3 VelocityOf(const ColliderEntry& entry) {
    return entry.owner != nullptr ? BulletMath::FromBullet(entry.owner->velocityBeforeStep) : Vector3{0.0f};
}

bool IsDynamic(const ColliderEntry& entry) {
    return entry.owner != nullptr && !entry.owner->rigidbody->IsKinematic();
}

// The behaviours that hear about a contact of `collider`: its object's and,
// when its body is on another object, that object's too.
std::vector<Ref<Behaviour>> ReceiversOf(Collider& collider) {
    std::vector<Ref<Behaviour>> receivers;
    auto addFrom = [&](const SceneObject& object) {
        for (Behaviour* behaviour : object.GetComponents<Behaviour>()) {
            receivers.emplace_back(behaviour);
        }
    };
    addFrom(collider.GetSceneObject());
    if (Rigidbody* body = collider.AttachedRigidbody();
        body != nullptr && &body->GetSceneObject() != &collider.GetSceneObject()) {
        addFrom(body->GetSceneObject());
    }
    return receivers;
}

} // namespace

void ContactTracker::Gather(btCollisionDispatcher& dispatcher) {
    ++step;
    std::vector<ContactPoint> points;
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
    if (a == nullptr || b == nullptr || (a->owner != nullptr && a->owner == b->owner)) {
        return;
    }
    const bool trigger = a->collider->IsTrigger() || b->collider->IsTrigger();
    // Like the contacts of two static colliders, a trigger needs a body on
    // one side and a collision a dynamic body on one side.
    if (trigger ? a->owner == nullptr && b->owner == nullptr : !IsDynamic(*a) && !IsDynamic(*b)) {
        return;
    }
    float sign = 1.0f;
    if (a->sequence > b->sequence) {
        std::swap(a, b);
        sign = -1.0f;
    }
    auto [found, added] = touching.try_emplace({a->sequence, b->sequence});
    Pair& pair = found->second;
    if (added) {
        pair.first = a->collider;
        pair.second = b->collider;
        pair.trigger = trigger;
        pair.relativeVelocity = VelocityOf(*b) - VelocityOf(*a);
    }
    pair.seenInStep = step;
    // Points matter only for the enter; a lasting touch keeps none.
    if (!pair.entered) {
        for (ContactPoint point : points) {
            point.normal *= sign;
            pair.points.push_back(point);
        }
    }
}

void ContactTracker::Forget(std::uint64_t sequence) {
    std::erase_if(touching, [&](const auto& item) {
        return item.first.first == sequence || item.first.second == sequence;
    });
}

bool ContactTracker::Touching(const Collider& a, const Collider& b) const {
    const Key key =
        a.Sequence() < b.Sequence() ? Key{a.Sequence(), b.Sequence()} : Key{b.Sequence(), a.Sequence()};
    return touching.contains(key);
}

void ContactTracker::Deliver() {
    std::vector<Event> events;
    for (auto item = touching.begin(); item != touching.end();) {
        Pair& pair = item->second;
        if (pair.seenInStep != step) {
            events.push_back({Phase::Exit, std::move(pair)});
            item = touching.erase(item);
            continue;
        }
        if (!pair.entered) {
            pair.entered = true;
            events.push_back({Phase::Enter, pair});
            pair.points.clear();
        }
        ++item;
    }
    // An object a hook destroys stays until the end of the frame, so it still
    // hears, and is heard in, the rest of the step's contacts.
    for (const Event& event : events) {
        Collider* first = event.pair.first.Get();
        Collider* second = event.pair.second.Get();
        if (first == nullptr || second == nullptr) {
            continue;
        }
        DeliverSide(*first, *second, event, true);
        first = event.pair.first.Get();
        second = event.pair.second.Get();
        if (first != nullptr && second != nullptr) {
            DeliverSide(*second, *first, event, false);
        }
    }
}

void ContactTracker::DeliverSide(Collider& receiver, Collider& other, const Event& event,
                                 bool receiverIsFirst) {
    Collision collision;
    if (!event.pair.trigger) {
        collision.collider = &other;
        collision.gameObject = &other.GetSceneObject();
        collision.rigidbody = other.AttachedRigidbody();
        const float sign = receiverIsFirst ? 1.0f : -1.0f;
        collision.relativeVelocity = event.pair.relativeVelocity * sign;
        if (event.phase == Phase::Enter) {
            collision.contacts = event.pair.points;
            for (ContactPoint& point : collision.contacts) {
                point.normal *= sign;
            }
        }
    }
    const Ref<Collider> otherRef(&other);
    for (const Ref<Behaviour>& target : ReceiversOf(receiver)) {
        Behaviour* behaviour = target.Get();
        if (behaviour == nullptr) {
            continue;
        }
        if (otherRef.Get() == nullptr) {
            return;
        }
        if (event.pair.trigger) {
            event.phase == Phase::Enter ? behaviour->OnTriggerEnter(other) : behaviour->OnTriggerExit(other);
        } else {
            event.phase == Phase::Enter ? behaviour->OnCollisionEnter(collision)
                                        : behaviour->OnCollisionExit(collision);
        }
    }
}

} // namespace engine
