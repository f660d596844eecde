#include "engine/physics/PhysicsSystem.h"

#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Before main, so before any Bullet object of the program exists.
[[maybe_unused]] const bool bulletMemoryRouted = (BulletMemory::Route(), true);

using BulletMath::FromBullet;
using BulletMath::ToBullet;

// Bullet's solver with room for a busy step's contacts up front: its lists of
// contact rows grow the first time that many bodies touch at once, which a
// throw brings in the middle of play.
struct RoomySolver : btSequentialImpulseConstraintSolver {
    RoomySolver() {
        m_tmpSolverContactConstraintPool.reserve(ContactRows);
        m_tmpSolverContactFrictionConstraintPool.reserve(ContactRows);
    }
    static constexpr int ContactRows = 256;
};

// Layer masks as Bullet's own filter applies them, and no pair of two static
// objects: neither moves, so they never make a contact or a trigger event.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
            (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
            return false;
        }
        return !(static_cast<const btCollisionObject*>(a->m_clientObject)->isStaticObject() &&
                 static_cast<const btCollisionObject*>(b->m_clientObject)->isStaticObject());
    }
};

// A root has depth 0 and its direct child 1. ApplyChanges sorts bodies by this so that parents
// come before their descendants.
int DepthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* node = transform.Parent(); node != nullptr; node = node->Parent()) {
        ++depth;
    }
    return depth;
}
} // namespace

void PhysicsEntryDeleter::operator()(BodyEntry* entry) const {
    delete entry;
}
void PhysicsEntryDeleter::operator()(ColliderEntry* entry) const {
    delete entry;
}
void PhysicsEntryDeleter::operator()(JointEntry* entry) const {
    delete entry;
}

PhysicsSystem::PhysicsSystem(World& world)
    : world(world), settings(std::make_shared<PhysicsSettings>()), pairFilter(std::make_unique<PairFilter>()),
      configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<RoomySolver>()),
      dynamicsWorld(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                              solver.get(), configuration.get())),
      contacts(*this) {
    // Sleeping bodies then cost next to nothing per step.
    dynamicsWorld->setForceUpdateAllAabbs(false);
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter.get());
    SetSettings(settings);
    // Bodies change layers in play (an enemy taken, a box thrown): room in every layer's list up front.
    for (auto& layer : layerObjects) {
        layer.reserve(64);
    }
    // A throw sends a level's held load flying at once.
    fastBodies.reserve(64);
}

PhysicsSystem::~PhysicsSystem() {
    // The components outlive their records; the lists let go of them as they end.
    for (CharacterJoint* joint : joints.Members()) {
        if (joint->entry->inWorld) {
            dynamicsWorld->removeConstraint(joint->entry->constraint.get());
        }
        joint->entry.reset();
    }
    for (Rigidbody* body : bodies.Members()) {
        if (body->entry->inWorld) {
            dynamicsWorld->removeRigidBody(body->entry->body.get());
        }
        body->entry.reset();
    }
    for (Collider* collider : colliders.Members()) {
        if (collider->entry->object) {
            dynamicsWorld->removeCollisionObject(collider->entry->object.get());
        }
        collider->entry.reset();
    }
}

PhysicsSystem& PhysicsSystem::Of(World& world) {
    return world.System<PhysicsSystem>();
}

PhysicsSystem& PhysicsSystem::Current() {
    return Of(World::Current());
}

void PhysicsSystem::SetSettings(AssetRef<PhysicsSettings> value) {
    ENGINE_ASSERT(value != nullptr, "physics settings cannot be null");
    settings = std::move(value);
    dynamicsWorld->setGravity(ToBullet(settings->gravity));
    dynamicsWorld->getSolverInfo().m_numIterations = settings->solverIterations;
    // Bullet keeps the time a body must rest before it sleeps in one global.
    gDeactivationTime = settings->sleepTimeSeconds;
    for (Rigidbody* body : bodies.Members()) {
        ApplyBodySettings(*body->entry);
        ReAdd(*body->entry);
    }
    for (Collider* collider : colliders.Members()) {
        collider->entry->dirty = true;
    }
    changesPending = true;
}

void PhysicsSystem::AddCollider(Collider& collider) {
    ENGINE_ASSERT(collider.entry == nullptr, "a collider joined physics twice");
    if (collider.sequence == 0) {
        collider.sequence = nextSequence++;
    }
    collider.entry = PhysicsEntryPointer<ColliderEntry>(new ColliderEntry);
    collider.entry->collider = &collider;
    collider.entry->transform = &collider.GetTransform();
    collider.entry->sequence = collider.sequence;
    colliders.Join(collider, collider.registration);
    changesPending = true;
}

void PhysicsSystem::RemoveCollider(Collider& collider) {
    ColliderEntry* entry = collider.entry.get();
    if (entry == nullptr) {
        return;
    }
    if (entry->owner != nullptr) {
        std::ranges::replace(entry->owner->children, entry, static_cast<ColliderEntry*>(nullptr));
        entry->owner->dirty = true;
    }
    if (entry->object) {
        LeaveLayer(*entry->object);
        dynamicsWorld->removeCollisionObject(entry->object.get());
    }
    contacts.Forget(entry->sequence);
    collider.registration.Leave();
    collider.entry.reset();
    changesPending = true;
}

void PhysicsSystem::MarkChanged(Collider& collider) {
    if (ColliderEntry* entry = collider.entry.get()) {
        entry->dirty = true;
        if (entry->owner != nullptr) {
            entry->owner->dirty = true;
        }
        changesPending = true;
    }
}

void PhysicsSystem::AddBody(Rigidbody& rigidbody) {
    ENGINE_ASSERT(rigidbody.entry == nullptr, "a body joined physics twice");
    rigidbody.entry = PhysicsEntryPointer<BodyEntry>(new BodyEntry);
    BodyEntry* entry = rigidbody.entry.get();
    entry->rigidbody = &rigidbody;
    entry->transform = &rigidbody.GetTransform();
    entry->shape = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass, nullptr, entry->shape.get());
    entry->body = std::make_unique<btRigidBody>(info);
    entry->body->setUserPointer(entry);
    entry->body->setUserIndex(static_cast<int>(EntryKind::Body));
    entry->body->setWorldTransform(ToBullet(entry->transform->Position(), entry->transform->Rotation()));
    entry->body->setLinearVelocity(ToBullet(rigidbody.velocity));
    entry->body->setAngularVelocity(ToBullet(rigidbody.angularVelocity));
    bodies.Join(rigidbody, rigidbody.registration);
    for (CharacterJoint* joint : joints.Members()) {
        joint->entry->dirty = true;
    }
    ownersStale = true;
    bodiesJoined = true;
    changesPending = true;
}

void PhysicsSystem::RemoveBody(Rigidbody& rigidbody) {
    BodyEntry* entry = rigidbody.entry.get();
    if (entry == nullptr) {
        return;
    }
    // Keep the velocities for when it joins again.
    rigidbody.velocity = FromBullet(entry->body->getLinearVelocity());
    rigidbody.angularVelocity = FromBullet(entry->body->getAngularVelocity());
    for (CharacterJoint* joint : joints.Members()) {
        JointEntry& held = *joint->entry;
        if (held.own == entry || held.connected == entry) {
            if (held.inWorld) {
                dynamicsWorld->removeConstraint(held.constraint.get());
                held.inWorld = false;
            }
            held.constraint.reset();
            held.own = held.connected = nullptr;
            held.dirty = true;
        }
    }
    for (Collider* collider : colliders.Members()) {
        if (collider->entry->owner == entry) {
            collider->entry->owner = nullptr;
            collider->entry->dirty = true;
        }
    }
    if (entry->inWorld) {
        LeaveLayer(*entry->body);
        dynamicsWorld->removeRigidBody(entry->body.get());
        steppedStale = true;
    }
    rigidbody.registration.Leave();
    rigidbody.entry.reset();
    ownersStale = true;
    changesPending = true;
}

void PhysicsSystem::AddJoint(CharacterJoint& joint) {
    joint.entry = PhysicsEntryPointer<JointEntry>(new JointEntry);
    joint.entry->joint = &joint;
    joints.Join(joint, joint.registration);
    changesPending = true;
}

void PhysicsSystem::RemoveJoint(CharacterJoint& joint) {
    if (joint.entry == nullptr) {
        return;
    }
    if (joint.entry->inWorld) {
        dynamicsWorld->removeConstraint(joint.entry->constraint.get());
    }
    joint.registration.Leave();
    joint.entry.reset();
}

void PhysicsSystem::MarkChanged(CharacterJoint& joint) {
    if (joint.entry != nullptr) {
        joint.entry->dirty = true;
        changesPending = true;
    }
}

// Gives the owner found by the last FindOwners, so a collider moved under another body still
// reports the old one until then. Triggers have owners too; a static collider gives null.
Rigidbody* PhysicsSystem::BodyOf(const Collider& collider) {
    return collider.entry != nullptr && collider.entry->owner != nullptr ? collider.entry->owner->rigidbody
                                                                         : nullptr;
}

void PhysicsSystem::FixedStep(float seconds) {
    ApplyChanges();
    PushTransforms();
    NoteFastBodies(seconds);
    dynamicsWorld->stepSimulation(seconds, 0, seconds);
    PullBackFastBodies();
    PullTransforms();
    contacts.Gather(*dispatcher);
    contacts.Deliver();
}

void PhysicsSystem::ApplyChanges() {
    FindOwners();
    auto followLayer = [this](BodyEntry& body) {
        if (const int layer = body.transform->GetSceneObject().Layer(); layer != body.layer) {
            body.layer = layer;
            ReAdd(body);
        }
    };
    // Bodies that joined since the last changes enter Bullet's world here. Otherwise only the
    // bodies in it have a layer that matters: one out of it takes its layer as it enters.
    if (changesPending) {
        for (Rigidbody* body : bodies.Members()) {
            followLayer(*body->entry);
        }
    } else {
        for (BodyEntry* body : SteppedBodies()) {
            followLayer(*body);
        }
    }
    if (!changesPending) {
        if (jointsStale) {
            HoldJoints();
        }
        return;
    }
    changesPending = false;
    // Depths follow from the hierarchy alone, and bodies that leave keep the rest in order: the
    // order changes only after a re-parenting or with bodies that joined (at the end).
    if (bodiesJoined || Transform::HierarchyStamp() != sortedHierarchy) {
        bodiesJoined = false;
        sortedHierarchy = Transform::HierarchyStamp();
        for (Rigidbody* body : bodies.Members()) {
            body->entry->depth = DepthOf(*body->entry->transform);
        }
        // Sorted from the last time, so only bodies that joined or moved in the hierarchy travel.
        bodies.SortStable(
            [](const Rigidbody& a, const Rigidbody& b) { return a.entry->depth < b.entry->depth; });
        steppedStale = true;
    }
    for (Rigidbody* body : bodies.Members()) {
        if (body->entry->dirty) {
            RebuildBody(*body->entry);
        }
    }
    for (Collider* collider : colliders.Members()) {
        if (collider->entry->dirty) {
            RebuildOwnObject(*collider->entry);
        }
    }
    for (CharacterJoint* joint : joints.Members()) {
        if (joint->entry->dirty) {
            RebuildJoint(*joint->entry);
        }
    }
    if (jointsStale) {
        HoldJoints();
    }
}

// Called by the queries, so it costs almost nothing when no change is marked. A collider that was
// only given a new parent also waits for the step, since FindOwners does not run without a pending
// change.
void PhysicsSystem::ApplyPendingChanges() {
    // Colliders and bodies that joined or changed since the step count at once;
    // layer changes wait for the step.
    if (changesPending) {
        ApplyChanges();
    }
}

void PhysicsSystem::FindOwners() {
    const bool bodiesChanged = std::exchange(ownersStale, false);
    for (Collider* collider : colliders.Members()) {
        ColliderEntry* entry = collider->entry.get();
        if (const int layer = entry->transform->GetSceneObject().Layer(); layer != entry->layer) {
            entry->layer = layer;
            entry->dirty = true;
            changesPending = true;
        }
        // A collider on its body's own object stays with it while the body is in.
        if (entry->owner != nullptr && entry->owner->transform == entry->transform) {
            continue;
        }
        // The body above it changes only when bodies join or leave, or when it or a parent
        // is re-parented, which its world stamp shows (with every move).
        const std::uint64_t stamp = entry->transform->WorldChangeStamp();
        if (!bodiesChanged && stamp == entry->ownerStamp) {
            continue;
        }
        entry->ownerStamp = stamp;
        BodyEntry* owner = nullptr;
        for (Transform* node = entry->transform; node != nullptr && owner == nullptr; node = node->Parent()) {
            if (const Rigidbody* body = node->GetSceneObject().GetComponent<Rigidbody>()) {
                owner = body->entry.get();
            }
        }
        if (owner != entry->owner) {
            if (entry->owner != nullptr) {
                std::ranges::replace(entry->owner->children, entry, static_cast<ColliderEntry*>(nullptr));
                entry->owner->dirty = true;
            }
            if (owner != nullptr) {
                owner->dirty = true;
            }
            entry->owner = owner;
            entry->dirty = true;
            changesPending = true;
        }
    }
}

std::span<BodyEntry* const> PhysicsSystem::SteppedBodies() {
    if (steppedStale) {
        steppedStale = false;
        stepped.clear();
        for (Rigidbody* body : bodies.Members()) {
            if (body->entry->inWorld) {
                stepped.push_back(body->entry.get());
            }
        }
    }
    return stepped;
}

// Turns a Bullet object and child index into a collider. For a body, an index that is -1, out of
// range or points to an emptied slot falls back to the first child still present; null means that
// the body has none left.
ColliderEntry* PhysicsSystem::EntryAt(const btCollisionObject& object, int childIndex) const {
    switch (static_cast<EntryKind>(object.getUserIndex())) {
    case EntryKind::Collider:
        return static_cast<ColliderEntry*>(object.getUserPointer());
    case EntryKind::Body: {
        const auto* body = static_cast<const BodyEntry*>(object.getUserPointer());
        if (childIndex >= 0 && childIndex < static_cast<int>(body->children.size()) &&
            body->children[childIndex]) {
            return body->children[childIndex];
        }
        for (ColliderEntry* child : body->children) {
            if (child != nullptr) {
                return child;
            }
        }
        return nullptr;
    }
    case EntryKind::None:
        break;
    }
    return nullptr;
}

} // namespace engine
