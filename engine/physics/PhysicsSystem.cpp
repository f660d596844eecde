#include "engine/physics/PhysicsSystem.h"

#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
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

namespace engine {

namespace {
using BulletMath::FromBullet;
using BulletMath::ToBullet;

template <typename Entry> void EraseEntry(std::vector<std::unique_ptr<Entry>>& entries, Entry*& entry) {
    std::erase_if(entries, [&](const auto& owned) { return owned.get() == entry; });
    entry = nullptr;
}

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

int DepthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* node = transform.Parent(); node != nullptr; node = node->Parent()) {
        ++depth;
    }
    return depth;
}
} // namespace

PhysicsSystem::PhysicsSystem(World& world)
    : world(world), settings(std::make_shared<PhysicsSettings>()), pairFilter(std::make_unique<PairFilter>()),
      configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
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
    for (const auto& joint : joints) {
        if (joint->inWorld) {
            dynamicsWorld->removeConstraint(joint->constraint.get());
        }
        joint->joint->entry = nullptr;
    }
    for (const auto& body : bodies) {
        if (body->inWorld) {
            dynamicsWorld->removeRigidBody(body->body.get());
        }
        body->rigidbody->entry = nullptr;
    }
    for (const auto& collider : colliders) {
        if (collider->object) {
            dynamicsWorld->removeCollisionObject(collider->object.get());
        }
        collider->collider->entry = nullptr;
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
    for (const auto& body : bodies) {
        ApplyBodySettings(*body);
        ReAdd(*body);
    }
    for (const auto& collider : colliders) {
        collider->dirty = true;
    }
    changesPending = true;
}

void PhysicsSystem::AddCollider(Collider& collider) {
    ENGINE_ASSERT(collider.entry == nullptr, "a collider joined physics twice");
    auto entry = std::make_unique<ColliderEntry>();
    if (collider.sequence == 0) {
        collider.sequence = nextSequence++;
    }
    entry->collider = &collider;
    entry->transform = &collider.GetTransform();
    entry->sequence = collider.sequence;
    collider.entry = entry.get();
    colliders.push_back(std::move(entry));
    changesPending = true;
}

void PhysicsSystem::RemoveCollider(Collider& collider) {
    ColliderEntry* entry = collider.entry;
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
    EraseEntry(colliders, collider.entry);
    changesPending = true;
}

void PhysicsSystem::MarkChanged(Collider& collider) {
    if (ColliderEntry* entry = collider.entry) {
        entry->dirty = true;
        if (entry->owner != nullptr) {
            entry->owner->dirty = true;
        }
        changesPending = true;
    }
}

void PhysicsSystem::AddBody(Rigidbody& rigidbody) {
    ENGINE_ASSERT(rigidbody.entry == nullptr, "a body joined physics twice");
    auto entry = std::make_unique<BodyEntry>();
    entry->rigidbody = &rigidbody;
    entry->transform = &rigidbody.GetTransform();
    entry->shape = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass, nullptr, entry->shape.get());
    entry->body = std::make_unique<btRigidBody>(info);
    entry->body->setUserPointer(entry.get());
    entry->body->setUserIndex(static_cast<int>(EntryKind::Body));
    entry->body->setWorldTransform(ToBullet(entry->transform->Position(), entry->transform->Rotation()));
    entry->body->setLinearVelocity(ToBullet(rigidbody.velocity));
    entry->body->setAngularVelocity(ToBullet(rigidbody.angularVelocity));
    rigidbody.entry = entry.get();
    bodies.push_back(std::move(entry));
    for (const auto& joint : joints) {
        joint->dirty = true;
    }
    changesPending = true;
}

void PhysicsSystem::RemoveBody(Rigidbody& rigidbody) {
    BodyEntry* entry = rigidbody.entry;
    if (entry == nullptr) {
        return;
    }
    // Keep the velocities for when it joins again.
    rigidbody.velocity = FromBullet(entry->body->getLinearVelocity());
    rigidbody.angularVelocity = FromBullet(entry->body->getAngularVelocity());
    for (const auto& joint : joints) {
        if (joint->own == entry || joint->connected == entry) {
            if (joint->inWorld) {
                dynamicsWorld->removeConstraint(joint->constraint.get());
                joint->inWorld = false;
            }
            joint->constraint.reset();
            joint->own = joint->connected = nullptr;
            joint->dirty = true;
        }
    }
    for (const auto& collider : colliders) {
        if (collider->owner == entry) {
            collider->owner = nullptr;
            collider->dirty = true;
        }
    }
    if (entry->inWorld) {
        LeaveLayer(*entry->body);
        dynamicsWorld->removeRigidBody(entry->body.get());
    }
    EraseEntry(bodies, rigidbody.entry);
    changesPending = true;
}

void PhysicsSystem::AddJoint(CharacterJoint& joint) {
    auto entry = std::make_unique<JointEntry>();
    entry->joint = &joint;
    joint.entry = entry.get();
    joints.push_back(std::move(entry));
    changesPending = true;
}

void PhysicsSystem::RemoveJoint(CharacterJoint& joint) {
    if (joint.entry == nullptr) {
        return;
    }
    if (joint.entry->inWorld) {
        dynamicsWorld->removeConstraint(joint.entry->constraint.get());
    }
    EraseEntry(joints, joint.entry);
}

void PhysicsSystem::MarkChanged(CharacterJoint& joint) {
    if (joint.entry != nullptr) {
        joint.entry->dirty = true;
        changesPending = true;
    }
}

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
    for (const auto& body : bodies) {
        if (const int layer = body->transform->GetSceneObject().Layer(); layer != body->layer) {
            body->layer = layer;
            ReAdd(*body);
        }
    }
    if (!changesPending) {
        if (jointsStale) {
            HoldJoints();
        }
        return;
    }
    changesPending = false;
    for (const auto& body : bodies) {
        body->depth = DepthOf(*body->transform);
    }
    // Stable, in place and without a buffer: the list is sorted from the last
    // time, so only bodies that joined or moved in the hierarchy travel.
    for (std::size_t i = 1; i < bodies.size(); ++i) {
        for (std::size_t j = i; j > 0 && bodies[j - 1]->depth > bodies[j]->depth; --j) {
            std::swap(bodies[j - 1], bodies[j]);
        }
    }
    for (const auto& body : bodies) {
        if (body->dirty) {
            RebuildBody(*body);
        }
    }
    for (const auto& collider : colliders) {
        if (collider->dirty) {
            RebuildOwnObject(*collider);
        }
    }
    for (const auto& joint : joints) {
        if (joint->dirty) {
            RebuildJoint(*joint);
        }
    }
    if (jointsStale) {
        HoldJoints();
    }
}

void PhysicsSystem::ApplyPendingChanges() {
    // Colliders and bodies that joined or changed since the step count at once;
    // layer changes wait for the step.
    if (changesPending) {
        ApplyChanges();
    }
}

void PhysicsSystem::FindOwners() {
    for (const auto& entry : colliders) {
        if (const int layer = entry->transform->GetSceneObject().Layer(); layer != entry->layer) {
            entry->layer = layer;
            entry->dirty = true;
            changesPending = true;
        }
        // A collider on its body's own object stays with it while the body is in.
        if (entry->owner != nullptr && entry->owner->transform == entry->transform) {
            continue;
        }
        BodyEntry* owner = nullptr;
        for (Transform* node = entry->transform; node != nullptr && owner == nullptr; node = node->Parent()) {
            if (const Rigidbody* body = node->GetSceneObject().GetComponent<Rigidbody>()) {
                owner = body->entry;
            }
        }
        if (owner != entry->owner) {
            if (entry->owner != nullptr) {
                std::ranges::replace(entry->owner->children, entry.get(),
                                     static_cast<ColliderEntry*>(nullptr));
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
