/*
 * Mirrors the scene's colliders, rigidbodies and character joints as entries that own Bullet
 * objects, steps the Bullet world and answers sphere and ray queries. Joining or editing a
 * component mostly just marks entries dirty and sets changesPending; ApplyChanges does the
 * rebuilding, at the next fixed step or before the next query. A step rebuilds, writes moved
 * transforms into Bullet, simulates, reads active bodies back and then delivers contacts, in that
 * order. Solid colliders under a body become children of that body's compound shape, while
 * triggers and colliders without a body get a collision object of their own. Objects in the Bullet
 * world are also listed by layer in layerObjects, so adding or removing one must keep both in
 * step.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereOverlap.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <algorithm>
#include <cmath>

namespace engine {

// Every world makes its physics system in the physics slot.
[[maybe_unused]] const bool provided = ProvideSystem<PhysicsSystem>(SystemSlot::Physics);
namespace {
using BulletMath::FromBullet;
using BulletMath::ToBullet;

// Layer 3 gives 8. The shift is done unsigned so that layer 31 reaches the top bit; the result is
// then a negative int, but Bullet just tests its bits.
int GroupOf(int layer) {
    return static_cast<int>(1u << layer);
}

// `entry` is a reference to the component's own pointer, so it serves as the search key first and
// may be cleared only after the erase. Clearing it tells the component that it has left physics.
template <typename Entry> void EraseEntry(std::vector<std::unique_ptr<Entry>>& entries, Entry*& entry) {
    std::erase_if(entries, [&](const auto& owned) { return owned.get() == entry; });
    entry = nullptr;
}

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

// The dynamics world keeps raw pointers to the dispatcher, broadphase, solver and configuration,
// so these must exist before it and outlive it.
PhysicsSystem::PhysicsSystem(World& world)
    : world(world), settings(std::make_shared<PhysicsSettings>()),
      configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamicsWorld(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                              solver.get(), configuration.get())),
      contacts(*this) {
    // Sleeping bodies then cost next to nothing per step.
    dynamicsWorld->setForceUpdateAllAabbs(false);
    // Hands the default gravity, solver iterations and sleep time to Bullet. No body or collider
    // has joined yet, so the loops in there do nothing.
    SetSettings(settings);
}

// Constraints leave first because they refer to bodies that must still exist. The components can
// outlive this system, so their entry pointers are cleared; a later RemoveBody, RemoveCollider or
// RemoveJoint then returns at once instead of touching freed entries.
PhysicsSystem::~PhysicsSystem() {
    for (const auto& joint : joints) {
        if (joint->constraint) {
            dynamicsWorld->removeConstraint(joint->constraint.get());
        }
        joint->joint->entry = nullptr;
    }
    for (const auto& body : bodies) {
        dynamicsWorld->removeRigidBody(body->body.get());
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

// Bodies take the new settings at once, while colliders are only marked and get rebuilt by the
// next ApplyChanges. Editing the settings asset in place does not reach Bullet's gravity,
// iterations or sleep time until this runs again.
void PhysicsSystem::SetSettings(AssetRef<PhysicsSettings> value) {
    ENGINE_ASSERT(value != nullptr, "physics settings cannot be null");
    settings = std::move(value);
    dynamicsWorld->setGravity(ToBullet(settings->gravity));
    dynamicsWorld->getSolverInfo().m_numIterations = settings->solverIterations;
    // Bullet keeps the time a body must rest before it sleeps in one global.
    gDeactivationTime = settings->sleepTimeSeconds;
    for (const auto& body : bodies) {
        ApplyBodySettings(*body);
        // Bullet takes the collision group and mask when an object is added, so a changed layer
        // mask needs the body taken out and put back.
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
    // The number stays with the collider when it leaves, so one that is removed and joins again
    // keeps its old place in the order of OverlapSphere's results. Zero means that none was given
    // yet.
    if (collider.sequence == 0) {
        collider.sequence = nextSequence++;
    }
    entry->collider = &collider;
    entry->transform = &collider.GetTransform();
    entry->sequence = collider.sequence;
    // Entries are held by unique_ptr, so this pointer stays valid when the vector grows or is
    // sorted.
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
        // The slot is emptied, not erased: the compound still has its old child shapes until
        // RebuildBody runs, and the later children must keep their indices. Erasing slot 1 of 3
        // would make hits on child 2 miss their collider.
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

// The owner is marked too because its compound may gain or lose this shape. A solid collider that
// turns into a trigger, for example, must leave the compound and get an object of its own, which
// takes both rebuilds.
void PhysicsSystem::MarkChanged(Collider& collider) {
    if (ColliderEntry* entry = collider.entry) {
        entry->dirty = true;
        if (entry->owner != nullptr) {
            entry->owner->dirty = true;
        }
        changesPending = true;
    }
}

// Makes the Bullet body with an empty compound but does not add it to the world; ReAdd does that
// once changes are applied. The velocities stored in the component are carried over, so a body
// that left while moving goes on as it was.
void PhysicsSystem::AddBody(Rigidbody& rigidbody) {
    ENGINE_ASSERT(rigidbody.entry == nullptr, "a body joined physics twice");
    auto entry = std::make_unique<BodyEntry>();
    entry->rigidbody = &rigidbody;
    entry->transform = &rigidbody.GetTransform();
    entry->shape = std::make_unique<btCompoundShape>();
    // The null motion state means that Bullet does not move transforms by itself; PushTransforms
    // and PullTransforms carry the poses both ways.
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass, nullptr, entry->shape.get());
    entry->body = std::make_unique<btRigidBody>(info);
    // Pointer and kind belong together: EntryAt and QueryAccepts read the kind first to know which
    // entry type to cast the pointer to.
    entry->body->setUserPointer(entry.get());
    entry->body->setUserIndex(static_cast<int>(EntryKind::Body));
    entry->body->setWorldTransform(ToBullet(entry->transform->Position(), entry->transform->Rotation()));
    entry->body->setLinearVelocity(ToBullet(rigidbody.velocity));
    entry->body->setAngularVelocity(ToBullet(rigidbody.angularVelocity));
    rigidbody.entry = entry.get();
    bodies.push_back(std::move(entry));
    // A joint whose connected body was absent has no constraint, and this body may be the one it
    // waits for. Marking all joints is simpler than finding those it concerns, and RebuildJoint
    // looks both ends up again.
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
    // Constraints hold references to the Bullet bodies at both ends, so they must go before the
    // body is freed. The joint entry stays and is marked, so it can connect again if the body
    // comes back.
    for (const auto& joint : joints) {
        if (joint->own == entry || joint->connected == entry) {
            dynamicsWorld->removeConstraint(joint->constraint.get());
            joint->constraint.reset();
            joint->own = joint->connected = nullptr;
            joint->dirty = true;
        }
    }
    // No collider may keep a pointer to the entry about to be erased. The next FindOwners gives
    // them a body further up the hierarchy, or they become static objects.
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

// Makes just the entry. The constraint waits for RebuildJoint, when the entries of both bodies can
// be looked up.
void PhysicsSystem::AddJoint(CharacterJoint& joint) {
    auto entry = std::make_unique<JointEntry>();
    entry->joint = &joint;
    joint.entry = entry.get();
    joints.push_back(std::move(entry));
    changesPending = true;
}

// Unlike the other removals this leaves changesPending alone: nothing else is built from a joint,
// and its constraint goes at once.
void PhysicsSystem::RemoveJoint(CharacterJoint& joint) {
    if (joint.entry == nullptr) {
        return;
    }
    if (joint.entry->constraint) {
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

// Gives the owner found by the last FindOwners, so a collider moved under another body still
// reports the old one until then. Triggers have owners too; a static collider gives null.
Rigidbody* PhysicsSystem::BodyOf(const Collider& collider) {
    return collider.entry != nullptr && collider.entry->owner != nullptr ? collider.entry->owner->rigidbody
                                                                         : nullptr;
}

// ApplyChanges must come before PushTransforms, which expects bodies to be in the world and
// sorted. Contacts are delivered last, when the transforms already hold the new poses.
void PhysicsSystem::FixedStep(float seconds) {
    ApplyChanges();
    PushTransforms();
    // With zero substeps Bullet makes exactly one step of `seconds` and does not save up leftover
    // time, so one call here is one simulation step.
    dynamicsWorld->stepSimulation(seconds, 0, seconds);
    PullTransforms();
    contacts.Gather(*dispatcher);
    contacts.Deliver();
}

// FindOwners runs first and unconditionally because it is what notices new parents and layers, and
// it may itself set changesPending. A body's layer is likewise compared on each call and needs no
// dirty mark.
void PhysicsSystem::ApplyChanges() {
    FindOwners();
    for (const auto& body : bodies) {
        if (const int layer = body->transform->GetSceneObject().Layer(); layer != body->layer) {
            body->layer = layer;
            ReAdd(*body);
        }
    }
    if (!changesPending) {
        return;
    }
    changesPending = false;
    for (const auto& body : bodies) {
        body->depth = DepthOf(*body->transform);
    }
    // PullTransforms writes world poses in this order. If a hand were written before its arm,
    // writing the arm afterwards would carry the hand away from its simulated pose. The stable
    // sort keeps bodies of equal depth in the order they had.
    std::ranges::stable_sort(bodies, {}, [](const auto& body) { return body->depth; });
    for (const auto& body : bodies) {
        if (body->dirty) {
            RebuildBody(*body);
        }
    }
    // A solid collider that gained a body loses its own object here, as the body's compound now
    // has its shape; otherwise it would collide twice.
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
    for (const auto& entry : colliders) {
        if (const int layer = entry->transform->GetSceneObject().Layer(); layer != entry->layer) {
            entry->layer = layer;
            entry->dirty = true;
            changesPending = true;
        }
        // A collider on its body's own object stays with it while the body is in.
        if (entry->owner != nullptr && entry->owner->transform == entry->transform) {
            // Skips the walk up the hierarchy for the common case. The pointer can be relied on
            // because RemoveBody clears it in every collider the body owned.
            continue;
        }
        BodyEntry* owner = nullptr;
        // The nearest body wins, starting with the collider's own object. A Rigidbody component
        // that is not in physics has a null entry, so the search goes on past it to the next
        // ancestor.
        for (Transform* node = entry->transform; node != nullptr && owner == nullptr; node = node->Parent()) {
            if (const Rigidbody* body = node->GetSceneObject().GetComponent<Rigidbody>()) {
                owner = body->entry;
            }
        }
        // Both the old and the new owner are marked, because one compound loses the shape and the
        // other gains it. The old owner's slot is emptied so that queries stop reporting the
        // collider there before the rebuild.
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

// Rebuilds the compound from nothing. Child i of the compound, childShapes[i] and children[i] must
// describe the same collider, since EntryAt turns Bullet's child index into a collider through
// that match. A collider that yields no shape is therefore left out of all three.
void PhysicsSystem::RebuildBody(BodyEntry& entry) {
    entry.dirty = false;
    entry.childShapes.clear();
    entry.children.clear();
    auto compound = std::make_unique<btCompoundShape>();
    const Vector3 bodyPosition = entry.transform->Position();
    const Quaternion toBody = glm::inverse(entry.transform->Rotation());
    for (const auto& collider : colliders) {
        if (collider->owner != &entry || collider->collider->IsTrigger()) {
            continue;
        }
        std::unique_ptr<btCollisionShape> shape =
            collider->collider->MakeShape(collider->transform->LossyScale(), true);
        if (!shape) {
            continue;
        }
        // The centre is taken to world space and then into the body's unscaled frame; scale is
        // already in the shape. With the body at (1, 0, 0) turned 90 degrees about Y and a centre
        // at (3, 0, 0), the offset (2, 0, 0) becomes (0, 0, 2) in the child transform.
        const Vector3 center = collider->transform->TransformPoint(collider->collider->ShapeCenter());
        const Quaternion rotation = toBody * collider->transform->Rotation();
        compound->addChildShape(ToBullet(toBody * (center - bodyPosition), rotation), shape.get());
        entry.childShapes.push_back(std::move(shape));
        entry.children.push_back(collider.get());
    }
    entry.shape = std::move(compound);
    entry.builtScale = entry.transform->LossyScale();
    auto& shape = static_cast<btCompoundShape&>(*entry.shape);
    // A lone shape at the body's origin goes to Bullet as it is, saving the compound's indirection.
    const bool lone =
        shape.getNumChildShapes() == 1 && shape.getChildTransform(0) == btTransform::getIdentity();
    // With a lone shape Bullet gives no compound child index. EntryAt then falls back to the first
    // child, which is the right one as there is just one. childShapes and entry.shape still own
    // the shapes either way.
    entry.body->setCollisionShape(lone ? shape.getChildShape(0) : entry.shape.get());
    // Must follow setCollisionShape, because the inertia is worked out from the body's current
    // shape.
    ApplyBodySettings(entry);
    ReAdd(entry);
}

// Copies the component's fields into Bullet, for both the kinematic and the dynamic case, so that
// it can be run again after a body switches between them. It reads the shape for inertia but does
// not change it.
void PhysicsSystem::ApplyBodySettings(BodyEntry& entry) {
    const Rigidbody& settingsOf = *entry.rigidbody;
    btRigidBody& body = *entry.body;
    int flags = body.getCollisionFlags();
    if (settingsOf.isKinematic) {
        body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        // Kinematic bodies are kept from falling asleep, as their movement comes from transforms
        // and not from forces. The force variant writes the state whatever it was before.
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        body.getCollisionShape()->calculateLocalInertia(settingsOf.mass, inertia);
        // A body without solid shapes still turns as a unit sphere would.
        if (inertia.isZero()) {
            // A solid sphere of radius 1 has an inertia of two fifths of its mass, so mass 5 gives
            // 2 on each axis. Bullet treats zero inertia as unable to turn, so torque would
            // otherwise do nothing.
            inertia.setValue(0.4f * settingsOf.mass, 0.4f * settingsOf.mass, 0.4f * settingsOf.mass);
        }
        body.setMassProps(settingsOf.mass, inertia);
        body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet's plain state changes do not leave DISABLE_DEACTIVATION, so a body that was
        // kinematic until now would never sleep without this forced reset.
        if (body.getActivationState() == DISABLE_DEACTIVATION) {
            body.forceActivationState(ACTIVE_TAG);
        }
        body.activate(true);
    }
    // Drag is a damping rate per second: velocity falls by exp(-drag * t).
    body.setDamping(1.0f - std::exp(-settingsOf.drag), 1.0f - std::exp(-settingsOf.angularDrag));
    // The flag stops Bullet from giving the body the world's gravity, both when it is added and
    // when the world's gravity changes. The body's own gravity is set beside it so that the change
    // counts at once.
    const int gravityFlags = body.getFlags();
    if (settingsOf.useGravity) {
        body.setFlags(gravityFlags & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBullet(settings->gravity));
    } else {
        body.setFlags(gravityFlags | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    const int frozen = settingsOf.constraints;
    // Bullet scales motion on each axis by these factors: freezing position X alone gives a linear
    // factor of (0, 1, 1). A frozen axis still accepts a pose written by PushTransforms.
    auto factor = [&](int flag) { return (frozen & flag) != 0 ? 0.0f : 1.0f; };
    body.setLinearFactor(
        btVector3(factor(FreezePositionX), factor(FreezePositionY), factor(FreezePositionZ)));
    body.setAngularFactor(
        btVector3(factor(FreezeRotationX), factor(FreezeRotationY), factor(FreezeRotationZ)));
    // Energy per unit mass is half the speed squared, so the speed is the root of twice the
    // threshold: 0.005 gives 0.1. The same number serves as metres per second and as radians per
    // second.
    const float sleepSpeed = std::sqrt(2.0f * settings->sleepThreshold);
    body.setSleepingThresholds(sleepSpeed, sleepSpeed);
}

// Takes effect at once, without a rebuild or a dirty mark. A body outside physics is skipped; its
// fields are read when it joins.
void PhysicsSystem::Refresh(Rigidbody& rigidbody) {
    if (rigidbody.entry != nullptr) {
        ApplyBodySettings(*rigidbody.entry);
    }
}

// Takes the body out if it is in and adds it with the group and mask of its current layer.
// Recording that layer keeps ApplyChanges from adding it again at the next step.
void PhysicsSystem::ReAdd(BodyEntry& entry) {
    if (entry.inWorld) {
        LeaveLayer(*entry.body);
        dynamicsWorld->removeRigidBody(entry.body.get());
    }
    const int layer = entry.transform->GetSceneObject().Layer();
    entry.layer = layer;
    // Bullet lets a pair meet only if each one's group is in the other's mask. A body on layer 3
    // has group 8, and its mask has one bit for each layer that layer 3 meets.
    dynamicsWorld->addRigidBody(entry.body.get(), GroupOf(layer), static_cast<int>(settings->MaskOf(layer)));
    layerObjects[static_cast<std::size_t>(layer)].push_back(entry.body.get());
    entry.inWorld = true;
    // Adding applies the world's gravity; a body without gravity keeps none.
    if (!entry.rigidbody->useGravity) {
        entry.body->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
}

// Brings a collider to one of two states: an object of its own in the world, or none if its body's
// compound has the shape or no shape can be made. It can be run again at any time, since it first
// takes away what was there.
void PhysicsSystem::RebuildOwnObject(ColliderEntry& entry) {
    entry.dirty = false;
    // The object points at its shape, so it must leave the world and be destroyed before the
    // shapes below are.
    if (entry.object) {
        LeaveLayer(*entry.object);
        dynamicsWorld->removeCollisionObject(entry.object.get());
        entry.object.reset();
    }
    entry.offset.reset();
    entry.shape.reset();
    const Collider& collider = *entry.collider;
    if (entry.owner != nullptr && !collider.IsTrigger()) {
        return;
    }
    entry.placedScale = entry.transform->LossyScale();
    entry.shape = collider.MakeShape(entry.placedScale, false);
    if (!entry.shape) {
        return;
    }
    entry.object = std::make_unique<btCollisionObject>();
    // A Bullet object has no local offset for its shape, so a centre off the origin is wrapped in
    // a compound with one child. The object's pose can then equal the transform's, which lets
    // PlaceOwnObject copy it directly. A centre of (0, 1, 0) at scale 2 gives an offset of (0, 2,
    // 0).
    const Vector3 center = collider.ShapeCenter() * entry.placedScale;
    if (center != Vector3{0.0f}) {
        entry.offset = std::make_unique<btCompoundShape>();
        entry.offset->addChildShape(btTransform(btQuaternion::getIdentity(), ToBullet(center)),
                                    entry.shape.get());
        entry.object->setCollisionShape(entry.offset.get());
    } else {
        entry.object->setCollisionShape(entry.shape.get());
    }
    entry.object->setUserPointer(&entry);
    entry.object->setUserIndex(static_cast<int>(EntryKind::Collider));
    // An object with an owner is a trigger by now, since solid ones returned above. It travels
    // with its body, hence kinematic; anything else is static.
    int flags =
        entry.owner != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Bullet still reports overlaps for such an object but does not push anything apart.
    // QueryAccepts also tells triggers by this flag.
    if (collider.IsTrigger()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    entry.object->setCollisionFlags(flags);
    if (entry.owner != nullptr) {
        entry.object->forceActivationState(DISABLE_DEACTIVATION);
        // A trigger on a body usually overlaps that body's own shapes; without this it would keep
        // reporting its owner.
        entry.object->setIgnoreCollisionCheck(entry.owner->body.get(), true);
    }
    entry.placedPosition = entry.transform->Position();
    entry.placedRotation = entry.transform->Rotation();
    entry.object->setWorldTransform(ToBullet(entry.placedPosition, entry.placedRotation));
    dynamicsWorld->addCollisionObject(entry.object.get(), GroupOf(entry.layer),
                                      static_cast<int>(settings->MaskOf(entry.layer)));
    layerObjects[static_cast<std::size_t>(entry.layer)].push_back(entry.object.get());
}

// Must run before an object is freed, because OverlapSphere walks these raw pointers. An object is
// in one list at most, so the search ends at the first match, and one that is not listed is passed
// over.
void PhysicsSystem::LeaveLayer(const btCollisionObject& object) {
    // The layer it joined with may have changed since; objects leave seldom.
    for (auto& listed : layerObjects) {
        if (const auto found = std::ranges::find(listed, &object); found != listed.end()) {
            listed.erase(found);
            return;
        }
    }
}

// Makes the constraint from the poses the two bodies have now, so that relative pose becomes the
// joint's rest position and the limits count from it. Rebuilding a joint while its bodies are bent
// sets a new rest position.
void PhysicsSystem::RebuildJoint(JointEntry& entry) {
    entry.dirty = false;
    if (entry.constraint) {
        dynamicsWorld->removeConstraint(entry.constraint.get());
        entry.constraint.reset();
    }
    const CharacterJoint& joint = *entry.joint;
    const Rigidbody* own = joint.GetComponent<Rigidbody>();
    const Rigidbody* connected = joint.connectedBody.Get();
    entry.own = own != nullptr ? own->entry : nullptr;
    entry.connected = connected != nullptr ? connected->entry : nullptr;
    // Without two different bodies in physics there is no constraint. The joint is not tried again
    // on its own; AddBody or MarkChanged must mark it.
    if (entry.own == nullptr || entry.connected == nullptr || entry.own == entry.connected) {
        return;
    }
    // The joint frame: X along the twist axis, Y along the first swing axis.
    const Transform& transform = *entry.own->transform;
    const Vector3 twist = glm::normalize(joint.axis);
    // Takes away the part of the swing axis that lies along the twist axis, as the frame needs
    // right angles: twist (1, 0, 0) with swing (1, 1, 0) leaves (0, 1, 0). If the two are parallel
    // nothing is left, and an axis square to the twist is used.
    Vector3 swing = joint.swingAxis - twist * glm::dot(joint.swingAxis, twist);
    swing = glm::length(swing) > Math::Epsilon ? glm::normalize(swing)
                                               : glm::normalize(glm::cross(twist, Math::Forward()));
    // Bullet's twist limit is the same to both sides, so the frame is turned to the middle of the
    // range and half the range becomes the limit. Limits of -20 and 70 degrees give a turn of 25
    // and a limit of 45 to each side.
    const float middleTwist = glm::radians(0.5f * (joint.lowTwistLimit + joint.highTwistLimit));
    const Vector3 third = glm::cross(twist, swing);
    const glm::mat3 basis(twist, swing, third);
    const Quaternion frameRotation =
        glm::quat_cast(basis) * glm::angleAxis(middleTwist, Vector3{1.0f, 0.0f, 0.0f});
    const Vector3 anchor = joint.anchor * transform.LossyScale();
    const btTransform frameInOwn = ToBullet(anchor, frameRotation);
    // The frame goes through world space into the connected body's space, so at this moment both
    // bodies' frames coincide, apart from the scale-free poses they are taken from.
    const btTransform frameInWorld = entry.own->body->getWorldTransform() * frameInOwn;
    const btTransform frameInConnected = entry.connected->body->getWorldTransform().inverse() * frameInWorld;
    entry.constraint = std::make_unique<btConeTwistConstraint>(*entry.own->body, *entry.connected->body,
                                                               frameInOwn, frameInConnected);
    // Bullet takes the swing about Z first and the one about Y second. The first swing axis is Y
    // in this frame, so swing1Limit goes in second place.
    entry.constraint->setLimit(glm::radians(joint.swing2Limit), glm::radians(joint.swing1Limit),
                               glm::radians(0.5f * (joint.highTwistLimit - joint.lowTwistLimit)));
    // `true` turns off collisions between the two linked bodies, whose shapes often overlap at the
    // joint.
    dynamicsWorld->addConstraint(entry.constraint.get(), true);
}

void PhysicsSystem::PushTransforms() {
    // Entries, their Bullet bodies and their transforms lie apart on the heap, and the
    // hundreds of bone bodies are walked once a step: asking for those a few entries
    // ahead keeps the loop from waiting on memory for each.
    constexpr std::size_t Ahead = 4;
    for (std::size_t index = 0; index < bodies.size(); ++index) {
        // The entry is asked for twice as far ahead as what it points to, since reading its
        // pointers needs the entry itself. At index 0 this asks for entry 8, and then for the body
        // and transform of entry 4.
        if (index + 2 * Ahead < bodies.size()) {
            __builtin_prefetch(bodies[index + 2 * Ahead].get());
        }
        if (index + Ahead < bodies.size()) {
            const BodyEntry& next = *bodies[index + Ahead];
            __builtin_prefetch(&next.body->getLinearVelocity());
            __builtin_prefetch(&next.body->getWorldTransform());
            __builtin_prefetch(next.transform);
            __builtin_prefetch(&next.rigidbody->isKinematic);
        }
        const auto& entry = bodies[index];
        // Stored before the skip below so that every body has it, moved or not; the solver
        // overwrites the velocity during the step.
        entry->velocityBeforeStep = entry->body->getLinearVelocity();
        // World poses are compared, so a body also counts as moved when one of its ancestors was.
        const Vector3 position = entry->transform->Position();
        const Quaternion rotation = entry->transform->Rotation();
        // Unmoved since the last write or read-back: Bullet already holds the pose, and a
        // kinematic body written its own pose again would only be told it stands still.
        if (position == entry->writtenPosition && rotation == entry->writtenRotation) {
            continue;
        }
        const bool kinematic = entry->rigidbody->isKinematic;
        const btTransform pose = ToBullet(position, rotation);
        entry->body->setWorldTransform(pose);
        entry->body->setInterpolationWorldTransform(pose);
        entry->writtenPosition = position;
        entry->writtenRotation = rotation;
        // A sleeping body would stay hanging where it was put. Kinematic ones do not sleep, so
        // they need no waking.
        if (!kinematic) {
            entry->body->activate(true);
        }
    }
    // PlaceOwnObject may rebuild the object, but it does not add or remove entries, so the loop
    // stays valid.
    for (const auto& entry : colliders) {
        if (entry->object) {
            PlaceOwnObject(*entry);
        }
    }
}

void PhysicsSystem::PullTransforms() {
    // Parents come first, thanks to the sort in ApplyChanges. Kinematic bodies are driven by their
    // transforms and sleeping ones have not moved, so neither is written back.
    for (const auto& entry : bodies) {
        if (entry->rigidbody->isKinematic || !entry->body->isActive()) {
            continue;
        }
        const btTransform& pose = entry->body->getWorldTransform();
        entry->transform->SetPosition(FromBullet(pose.getOrigin()));
        entry->transform->SetRotation(FromBullet(pose.getRotation()));
        // Read back what the transform holds, so that only code that moves
        // it later counts as a move.
        entry->writtenPosition = entry->transform->Position();
        entry->writtenRotation = entry->transform->Rotation();
    }
    // Triggers on bodies follow in the same step, so a query made before the next step finds them
    // at the new pose. Static colliders are left to the next PushTransforms.
    for (const auto& entry : colliders) {
        if (entry->object && entry->owner != nullptr) {
            PlaceOwnObject(*entry);
        }
    }
}

void PhysicsSystem::PlaceOwnObject(ColliderEntry& entry) {
    // Static and trigger shapes are few, so their scale is watched too (a growing trigger volume).
    if (entry.transform->LossyScale() != entry.placedScale) {
        // The rebuild also places the object at the current pose, so nothing is left to do
        // afterwards.
        RebuildOwnObject(entry);
        return;
    }
    const Vector3 position = entry.transform->Position();
    const Quaternion rotation = entry.transform->Rotation();
    if (position == entry.placedPosition && rotation == entry.placedRotation) {
        return;
    }
    entry.placedPosition = position;
    entry.placedRotation = rotation;
    entry.object->setWorldTransform(ToBullet(position, rotation));
    // Updates the broadphase box right away, because queries pick their candidates by box and may
    // come before the next step.
    dynamicsWorld->updateSingleAabb(entry.object.get());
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

// Decides from layer and trigger flag alone, without touching the shape. A body counts with the
// layer of its own object, so the layers of its solid colliders play no part here.
bool PhysicsSystem::QueryAccepts(const btCollisionObject& object, std::uint32_t layerMask,
                                 QueryTriggers triggers) const {
    int layer = -1;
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
    if (layer < 0 || (layerMask >> layer & 1u) == 0) {
        return false;
    }
    // UseSettings leaves the choice to queriesHitTriggers, and Collide overrides it. Any other
    // value leaves triggers out.
    if ((object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0) {
        return triggers == QueryTriggers::Collide ||
               (triggers == QueryTriggers::UseSettings && settings->queriesHitTriggers);
    }
    return true;
}

// Holds the caller's filter by reference, so it must not outlive the OverlapSphere call that makes
// it.
struct PhysicsSystem::SphereQuery {
    btVector3 center;
    float radius;
    std::uint32_t layerMask;
    QueryTriggers triggers;
    const ColliderFilter& filter;
    // In the order found; sorted by joining order at the end.
    std::vector<ColliderEntry*> found;
};

// Each collider appears once, in joining order, however many of its parts touch. Pending changes
// are applied first, so a collider added just before the call is found.
std::vector<Collider*> PhysicsSystem::OverlapSphere(const Vector3& center, float radius,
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
    SphereQuery query{ToBullet(center), radius, layerMask, triggers, filter, {}};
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
    // The lists are walked when they hold at most a quarter of all objects. Out of 1000, 200
    // selected make 800 and take the lists; 300 make 1200 and take the tree.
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
            // The broadphase handle exists only while an object is in the Bullet world, which is
            // why objects must leave these lists when they leave the world.
            for (const btCollisionObject* object : layerObjects[layer]) {
                const auto* proxy = static_cast<const btDbvtProxy*>(object->getBroadphaseHandle());
                if (Intersect(proxy->leaf->volume, bounds)) {
                    candidates.process(proxy);
                }
            }
        }
    }
    std::vector<ColliderEntry*>& found = query.found;
    // Sequence numbers differ between colliders, so sorting by them also puts repeats side by
    // side, which std::unique needs.
    std::ranges::sort(found, {}, [](const ColliderEntry* entry) { return entry->sequence; });
    // Not std::ranges::unique: clang 14 cannot instantiate the subrange it returns with libstdc++ 12.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<Collider*> result;
    result.reserve(found.size());
    for (const ColliderEntry* entry : found) {
        result.push_back(entry->collider);
    }
    return result;
}

// Tries the direct sphere test first and leaves the object to Bullet's contact test when a shape's
// answer is Unknown. The caller's filter runs before the shape test, and an empty filter accepts
// everything.
void PhysicsSystem::SphereHits(const btCollisionObject& object, SphereQuery& query) const {
    using SphereOverlap::Touch;
    auto wanted = [&](const ColliderEntry* entry) {
        return entry != nullptr && (!query.filter || query.filter(*entry->collider));
    };
    const btCollisionShape& shape = *object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    if (!shape.isCompound()) {
        ColliderEntry* entry = EntryAt(object, -1);
        if (!wanted(entry)) {
            return;
        }
        const Touch touch = SphereOverlap::Test(shape, pose, query.center, query.radius);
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
            // For a compound that only offsets a single collider, EntryAt ignores the index and
            // gives that collider.
            ColliderEntry* entry = EntryAt(object, child);
            if (!wanted(entry)) {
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
        // Drops this object's hits only, keeping those of earlier objects: if children 0 and 1
        // were decided and child 2 is Unknown, Bullet decides all of them again.
        query.found.resize(before);
    }
    BulletSphereHits(object, query);
}

// Bullet reports contact points, so one collider may be pushed several times; OverlapSphere
// removes the repeats at the end.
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
            // Bullet may pass the pair in either order, and the child index has to come from the
            // side that is not the probe.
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
    // The probe is never added to the world, so it can live on the stack and other queries cannot
    // find it.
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
    // A direction this short cannot be normalized, and a ray without length hits nothing.
    if (glm::length(direction) < Math::Epsilon || maxDistance <= 0.0f) {
        return std::nullopt;
    }
    // Only the direction's heading counts: (0, 0, 5) with a maxDistance of 10 ends 10 units away,
    // not 50.
    const Vector3 end = origin + glm::normalize(direction) * maxDistance;
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        const PhysicsSystem* system = nullptr;
        std::uint32_t layerMask = 0;
        QueryTriggers triggers = QueryTriggers::UseSettings;
        int childIndex = -1;
        // Replaces Bullet's own group and mask test, so a rejected object neither counts as a hit
        // nor hides one behind it.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return system->QueryAccepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject),
                                        layerMask, triggers);
        }
        // Bullet puts a compound's child index in m_triangleIndex. It reports a hit only if it is
        // nearer than the last, so the index left at the end belongs to the closest one.
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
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
    // Stays null for a static collider; a trigger on a body gives that body.
    hit.rigidbody = entry->owner != nullptr ? entry->owner->rigidbody : nullptr;
    hit.point = FromBullet(callback.m_hitPointWorld);
    hit.normal = FromBullet(callback.m_hitNormalWorld);
    hit.distance = glm::length(hit.point - origin);
    return hit;
}

} // namespace engine
