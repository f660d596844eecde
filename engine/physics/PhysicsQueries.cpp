/*
 * Finds the colliders that touch a sphere and the first thing a ray hits. Both queries apply
 * pending changes, then let QueryAccepts drop objects by layer and trigger setting before any
 * exact shape test. For spheres, SphereHits tests each remaining object directly and hands it to
 * BulletSphereHits when a shape's answer is Unknown; hits gather in queryFound, and the sorted,
 * unique result goes to queryResult. EntryAt turns Bullet's object and child index back into a
 * collider's record.
 */
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereOverlap.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <algorithm>

// The sphere overlap and ray queries, answered from Bullet's broadphase and
// exact shape tests.
namespace engine {
namespace {
using BulletMath::FromBullet;
using BulletMath::ToBullet;
} // namespace

bool PhysicsSystem::QueryAccepts(const btCollisionObject& object, std::uint32_t layerMask,
                                 QueryTriggers triggers) const {
    int layer = -1;
    // The user index tells which record type the user pointer holds, so the two must always be set
    // together or the casts below read the wrong type.
    switch (static_cast<EntryKind>(object.getUserIndex())) {
    case EntryKind::Collider:
        layer = static_cast<const ColliderEntry*>(object.getUserPointer())->layer;
        break;
    case EntryKind::Body:
        layer = static_cast<const BodyEntry*>(object.getUserPointer())->layer;
        break;
    case EntryKind::None:
        return false;
    }
    // A negative layer is refused before it can reach the shift, where it would be undefined. With
    // layerMask 0b100, layer 2 shifts down to 1 and passes, while layer 1 shifts to 0b10, whose
    // lowest bit is 0, and is left out.
    if (layer < 0 || (layerMask >> layer & 1u) == 0) {
        return false;
    }
    // Objects without contact response are the triggers. The caller's choice wins over the project
    // setting, which counts only for UseSettings.
    if ((object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0) {
        return triggers == QueryTriggers::Collide ||
               (triggers == QueryTriggers::UseSettings && settings->queriesHitTriggers);
    }
    return true;
}

// The state of one overlap, passed down by reference. It refers to the caller's filter and to
// queryFound, so it must not outlive the call.
struct PhysicsSystem::SphereQuery {
    btVector3 center;
    float radius;
    std::uint32_t layerMask;
    QueryTriggers triggers;
    const ColliderFilter& filter;
    // In the order found; sorted by joining order at the end.
    std::vector<ColliderEntry*>& found;
};

std::span<Collider* const> PhysicsSystem::OverlapSphere(const Vector3& center, float radius,
                                                        std::uint32_t layerMask, QueryTriggers triggers,
                                                        const ColliderFilter& filter) {
    ApplyPendingChanges();
    // The broadphase gives the objects whose boxes meet the sphere's box, as
    // Bullet's contact test would; the layer and trigger filter comes before any shape work.
    struct Candidates : btBroadphaseAabbCallback {
        const PhysicsSystem* system = nullptr;
        SphereQuery* query = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (system->QueryAccepts(object, query->layerMask, query->triggers)) {
                system->SphereHits(object, *query);
            }
            return true;
        }
    };
    // Clearing keeps the vector's storage, so later overlaps can reuse it. The filter runs while
    // this list is being filled and must not start another overlap.
    queryFound.clear();
    SphereQuery query{ToBullet(center), radius, layerMask, triggers, filter, queryFound};
    Candidates candidates;
    candidates.system = this;
    candidates.query = &query;
    const btVector3 extent(radius, radius, radius);
    const btVector3 low = query.center - extent;
    const btVector3 high = query.center + extent;
    std::size_t selected = 0;
    for (std::size_t layer = 0; layer < layerObjects.size(); ++layer) {
        selected += (layerMask >> layer & 1u) != 0 ? layerObjects[layer].size() : 0;
    }
    // The tree is used when the wanted layers hold more than a quarter of the world's objects.
    // With 100 objects, 26 selected gives 104 > 100 and takes the tree; 25 gives 100 and walks the
    // lists.
    if (selected * 4 > static_cast<std::size_t>(dynamicsWorld->getNumCollisionObjects())) {
        broadphase->aabbTest(low, high, candidates);
    } else {
        // Few objects on the wanted layers: walking them beats walking the
        // tree, with the same box test the tree makes on its leaves.
        const btDbvtVolume bounds = btDbvtVolume::FromMM(low, high);
        for (std::size_t layer = 0; layer < layerObjects.size(); ++layer) {
            if ((layerMask >> layer & 1u) == 0) {
                continue;
            }
            for (const btCollisionObject* object : layerObjects[layer]) {
                // The cast holds because the broadphase is a btDbvtBroadphase. Objects in
                // layerObjects must be in Bullet's world, since the proxy is used without a null
                // check.
                const auto* proxy = static_cast<const btDbvtProxy*>(object->getBroadphaseHandle());
                if (Intersect(proxy->leaf->volume, bounds)) {
                    candidates.process(proxy);
                }
            }
        }
    }
    std::vector<ColliderEntry*>& found = query.found;
    // Sorting makes the order independent of which path found the objects, and puts repeats side
    // by side as std::unique needs: sequences 7, 3, 7 become 3, 7, 7 and then 3, 7.
    std::ranges::sort(found, {}, [](const ColliderEntry* entry) { return entry->sequence; });
    // Not std::ranges::unique: clang 14 cannot instantiate the subrange it returns with libstdc++ 12.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    queryResult.clear();
    for (const ColliderEntry* entry : found) {
        queryResult.push_back(entry->collider);
    }
    // The span views a member that the next overlap clears, so callers must copy what they want to
    // keep.
    return queryResult;
}

void PhysicsSystem::SphereHits(const btCollisionObject& object, SphereQuery& query) const {
    using SphereOverlap::Touch;
    auto wanted = [&](const ColliderEntry* entry) {
        // An empty filter accepts every collider. The filter runs before the shape test, so it
        // also sees colliders that turn out not to touch the sphere.
        return entry != nullptr && (!query.filter || query.filter(*entry->collider));
    };
    const btCollisionShape& shape = *object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    if (!shape.isCompound()) {
        // With -1, EntryAt gives a collider's own record, or the first remaining child if the
        // object is a body.
        ColliderEntry* entry = EntryAt(object, -1);
        if (!wanted(entry)) {
            return;
        }
        const Touch touch = SphereOverlap::Test(shape, pose, query.center, query.radius);
        // Unknown falls through to Bullet's test at the end; Yes and any other answer are final.
        if (touch != Touch::Unknown) {
            if (touch == Touch::Yes) {
                query.found.push_back(entry);
            }
            return;
        }
    } else {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        const std::size_t before = query.found.size();
        bool known = true;
        for (int child = 0; child < compound.getNumChildShapes() && known; ++child) {
            ColliderEntry* entry = EntryAt(object, child);
            if (!wanted(entry)) {
                // Skipping leaves `known` true, so an unwanted child never forces the slower test,
                // whatever its shape.
                continue;
            }
            // Placed as Bullet places a compound's child: the object's pose, then the child's.
            const Touch touch =
                SphereOverlap::Test(*compound.getChildShape(child), pose * compound.getChildTransform(child),
                                    query.center, query.radius);
            if (touch == Touch::Yes) {
                query.found.push_back(entry);
            }
            known = touch != Touch::Unknown;
        }
        if (known) {
            return;
        }
        // Bullet tests the whole object again, so hits already taken from its children are
        // dropped. If the list held 5 entries before and 7 now, it goes back to 5, keeping the
        // hits of earlier objects.
        query.found.resize(before);
    }
    BulletSphereHits(object, query);
}

// Runs a temporary sphere, never added to the world, against this one object. Bullet reports
// contact points rather than colliders, so one collider can be added several times; OverlapSphere
// removes the repeats.
void PhysicsSystem::BulletSphereHits(const btCollisionObject& object, SphereQuery& query) const {
    struct Callback : btCollisionWorld::ContactResultCallback {
        const PhysicsSystem* system = nullptr;
        const btCollisionObject* probe = nullptr;
        SphereQuery* query = nullptr;
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                                 const btCollisionObjectWrapper* b, int, int indexB) override {
            // Bullet also reports shapes a little outside the sphere; only touching counts.
            if (point.getDistance() > 0.0f) {
                return 0.0f;
            }
            // Bullet may pass the pair in either order, so the probe is recognised by its address
            // and the child index is taken from the other side.
            const bool probeIsA = a->getCollisionObject() == probe;
            const btCollisionObjectWrapper* other = probeIsA ? b : a;
            ColliderEntry* entry = system->EntryAt(*other->getCollisionObject(), probeIsA ? indexB : indexA);
            if (entry != nullptr && (!query->filter || query->filter(*entry->collider))) {
                query->found.push_back(entry);
            }
            return 0.0f;
        }
    };
    btSphereShape sphere(query.radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), query.center));
    Callback callback;
    callback.system = this;
    callback.probe = &probe;
    callback.query = &query;
    dynamicsWorld->contactPairTest(&probe, const_cast<btCollisionObject*>(&object), callback);
}

std::optional<RaycastHit> PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, std::uint32_t layerMask,
                                                 QueryTriggers triggers) {
    ApplyPendingChanges();
    // A direction of almost no length cannot be normalised, so it counts as a miss. Other lengths
    // do not matter: (0, 0, 5) with maxDistance 10 ends 10 units away.
    if (glm::length(direction) < Math::Epsilon || maxDistance <= 0.0f) {
        return std::nullopt;
    }
    const Vector3 end = origin + glm::normalize(direction) * maxDistance;
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        const PhysicsSystem* system = nullptr;
        std::uint32_t layerMask = 0;
        QueryTriggers triggers = QueryTriggers::UseSettings;
        int childIndex = -1;
        // Replaces the base class's group and mask test, so a ray follows the same layer and
        // trigger rules as an overlap.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return system->QueryAccepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject),
                                        layerMask, triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            // For a compound, Bullet puts the child's index in m_triangleIndex. The base class
            // does not keep it, so it is saved with each closer hit and ends up belonging to the
            // closest.
            childIndex = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
        }
    };
    Callback callback(ToBullet(origin), ToBullet(end));
    callback.system = this;
    callback.layerMask = layerMask;
    callback.triggers = triggers;
    dynamicsWorld->rayTest(ToBullet(origin), ToBullet(end), callback);
    if (!callback.hasHit()) {
        return std::nullopt;
    }
    ColliderEntry* entry = EntryAt(*callback.m_collisionObject, callback.childIndex);
    if (entry == nullptr) {
        return std::nullopt;
    }
    RaycastHit hit;
    hit.collider = entry->collider;
    // A collider without an owning body still gives a hit, with a null rigidbody.
    hit.rigidbody = entry->owner != nullptr ? entry->owner->rigidbody : nullptr;
    hit.point = FromBullet(callback.m_hitPointWorld);
    hit.normal = FromBullet(callback.m_hitNormalWorld);
    hit.distance = glm::length(hit.point - origin);
    return hit;
}

} // namespace engine
