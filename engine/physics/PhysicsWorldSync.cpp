/*
 * Turns each body's solid colliders into one compound shape, gives static and trigger colliders
 * Bullet objects of their own, builds cone-twist constraints for joints, and carries poses between
 * transforms and Bullet. Bullet holds plain pointers to what the records own, so an object leaves
 * the world before it is freed. Each pose written is remembered with its change stamp, which lets
 * the next push skip whatever code has not moved since. Rebuilding a joint or moving a body in or
 * out only marks the joints stale; HoldJoints then settles which constraints the world holds.
 */
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <algorithm>
#include <cmath>

// How the joined components become Bullet objects, and how their poses go
// into Bullet's world before a step and come back after it.
namespace engine {
namespace {
using BulletMath::FromBullet;
using BulletMath::ToBullet;

// Gives each layer one bit: layer 3 becomes 8. The layer must lie in 0 to 31, and the unsigned
// shift lets layer 31 use the top bit.
int GroupOf(int layer) {
    return static_cast<int>(1u << layer);
}

// Goes by the children the last RebuildBody gathered. A kinematic body without solid shapes stays
// out, as nothing can touch it and no force moves it; a dynamic one goes in even without shapes.
bool NeedsWorld(const BodyEntry& entry) {
    return !entry.children.empty() || !entry.rigidbody->IsKinematic();
}
} // namespace

// Gathers the solid colliders owned by this body in joining order, so the same content gives the
// same child order. Owners must be up to date before this runs. Triggers are left to
// RebuildOwnObject, and a collider that yields no shape is skipped.
void PhysicsSystem::RebuildBody(BodyEntry& entry) {
    entry.dirty = false;
    entry.childShapes.clear();
    entry.children.clear();
    auto compound = std::make_unique<btCompoundShape>();
    const Vector3 bodyPosition = entry.transform->Position();
    const Quaternion toBody = glm::inverse(entry.transform->Rotation());
    for (Collider* member : colliders.Members()) {
        ColliderEntry& collider = *member->entry;
        if (collider.owner != &entry || member->IsTrigger()) {
            continue;
        }
        std::unique_ptr<btCollisionShape> shape = member->MakeShape(collider.transform->LossyScale(), true);
        if (!shape) {
            continue;
        }
        const Vector3 center = collider.transform->TransformPoint(member->ShapeCenter());
        const Quaternion rotation = toBody * collider.transform->Rotation();
        // Moves the centre into the body's frame. With the body at (10, 0, 0) turned 90 degrees
        // about Y, a centre at (10, 0, 1) becomes (-1, 0, 0). The body's scale is not divided out,
        // because Bullet poses carry none and the shapes are built at world scale.
        compound->addChildShape(ToBullet(toBody * (center - bodyPosition), rotation), shape.get());
        entry.childShapes.push_back(std::move(shape));
        // Pushed together with the child shape, so a child index in the compound finds its
        // collider at the same index here.
        entry.children.push_back(&collider);
    }
    entry.shape = std::move(compound);
    entry.builtScale = entry.transform->LossyScale();
    auto& shape = static_cast<btCompoundShape&>(*entry.shape);
    // A lone shape at the body's origin goes to Bullet as it is, saving the compound's indirection.
    const bool lone =
        shape.getNumChildShapes() == 1 && shape.getChildTransform(0) == btTransform::getIdentity();
    entry.body->setCollisionShape(lone ? shape.getChildShape(0) : entry.shape.get());
    // The settings need the new shape in place, since inertia and sweep radius are measured from
    // it. ReAdd comes last, so Bullet takes the body in with its final shape and flags.
    ApplyBodySettings(entry);
    ReAdd(entry);
}

void PhysicsSystem::ApplyBodySettings(BodyEntry& entry) {
    const Rigidbody& settingsOf = *entry.rigidbody;
    btRigidBody& body = *entry.body;
    // Read before setMassProps, which marks a massless body static. Writing back from this copy
    // undoes that, so a dynamic body turned kinematic is not static as well.
    int flags = body.getCollisionFlags();
    if (settingsOf.isKinematic) {
        body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        body.getCollisionShape()->calculateLocalInertia(settingsOf.mass, inertia);
        // A body without solid shapes still turns as a unit sphere would.
        if (inertia.isZero()) {
            // Two fifths of the mass, for a radius of one metre: 10 kg gives 4 on each axis.
            // Bullet would not turn a body with zero inertia at all.
            inertia.setValue(0.4f * settingsOf.mass, 0.4f * settingsOf.mass, 0.4f * settingsOf.mass);
        }
        body.setMassProps(settingsOf.mass, inertia);
        body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Only forceActivationState gets a body out of DISABLE_DEACTIVATION; activate alone would
        // leave a formerly kinematic body in it, and it could never sleep.
        if (body.getActivationState() == DISABLE_DEACTIVATION) {
            body.forceActivationState(ACTIVE_TAG);
        }
        body.activate(true);
    }
    // Drag is a damping rate per second: velocity falls by exp(-drag * t).
    body.setDamping(1.0f - std::exp(-settingsOf.drag), 1.0f - std::exp(-settingsOf.angularDrag));
    // Gravity is set after the mass because Bullet stores it as a force, the acceleration times
    // the current mass.
    const int gravityFlags = body.getFlags();
    if (settingsOf.useGravity) {
        body.setFlags(gravityFlags & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBullet(settings->gravity));
    } else {
        body.setFlags(gravityFlags | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    // A factor of 0 cancels forces and impulses on its axis. FreezePositionX | FreezeRotationY is
    // 34 and gives linear (0, 1, 1) and angular (1, 0, 1).
    const int frozen = settingsOf.constraints;
    auto factor = [&](int flag) { return (frozen & flag) != 0 ? 0.0f : 1.0f; };
    body.setLinearFactor(
        btVector3(factor(FreezePositionX), factor(FreezePositionY), factor(FreezePositionZ)));
    body.setAngularFactor(
        btVector3(factor(FreezeRotationX), factor(FreezeRotationY), factor(FreezeRotationZ)));
    // The threshold is kinetic energy per unit of mass, so the speed is the root of twice it:
    // 0.005 gives 0.1, used for both metres and radians per second.
    const float sleepSpeed = std::sqrt(2.0f * settings->sleepThreshold);
    body.setSleepingThresholds(sleepSpeed, sleepSpeed);
    // A sphere inside the shape is swept along any step that moves the body further than its
    // radius: by Bullet for a convex shape (at the origin), by PullBackFastBodies for a compound.
    float inner = 0.0f;
    // Half the shortest side of the shape's box in the body's own axes: a 2 by 1 by 0.4 box gives
    // 0.2, so steps longer than 0.2 metres are swept. Zero turns Bullet's sweep off.
    if (settingsOf.continuousCollision) {
        btVector3 low;
        btVector3 high;
        body.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 size = high - low;
        inner = 0.5f * size[size.minAxis()];
    }
    body.setCcdSweptSphereRadius(inner);
    body.setCcdMotionThreshold(inner);
}

void PhysicsSystem::Refresh(Rigidbody& rigidbody) {
    BodyEntry* entry = rigidbody.entry.get();
    if (entry == nullptr) {
        return;
    }
    ApplyBodySettings(*entry);
    // Turning kinematic or dynamic may take it out of Bullet's world or in, and makes its joints act or rest.
    if (NeedsWorld(*entry) != entry->inWorld) {
        ReAdd(*entry);
    }
    jointsStale = true;
}

// Takes the body out of the world and, if it still belongs there, adds it again under its present
// layer and mask, which Bullet reads only on adding. A body that was in and stays in keeps its
// Bullet pose: a move by code still shows in its stamp and is pushed later.
void PhysicsSystem::ReAdd(BodyEntry& entry) {
    const bool wasIn = entry.inWorld;
    if (wasIn) {
        LeaveLayer(*entry.body);
        dynamicsWorld->removeRigidBody(entry.body.get());
        entry.inWorld = false;
    }
    const int layer = entry.transform->GetSceneObject().Layer();
    entry.layer = layer;
    if (!NeedsWorld(entry)) {
        // Only a body that really left makes the joints and the stepped list stale; one that was
        // out already changes nothing.
        jointsStale = jointsStale || wasIn;
        steppedStale = steppedStale || wasIn;
        return;
    }
    if (!wasIn) {
        // Its pose was not pushed while it was out.
        entry.writtenStamp = entry.transform->WorldChangeStamp();
        entry.writtenPosition = entry.transform->Position();
        entry.writtenRotation = entry.transform->Rotation();
        const btTransform pose = ToBullet(entry.writtenPosition, entry.writtenRotation);
        entry.body->setWorldTransform(pose);
        entry.body->setInterpolationWorldTransform(pose);
        jointsStale = true;
        steppedStale = true;
    }
    dynamicsWorld->addRigidBody(entry.body.get(), GroupOf(layer), static_cast<int>(settings->MaskOf(layer)));
    layerObjects[static_cast<std::size_t>(layer)].push_back(entry.body.get());
    entry.inWorld = true;
    // Adding applies the world's gravity; a body without gravity keeps none.
    if (!entry.rigidbody->useGravity) {
        entry.body->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
}

// Builds the separate object of a static collider or a trigger. A solid collider with an owner
// gets none, being part of its body's compound. Whenever this returns early the record has no
// object, which is what the push and pull loops test for.
void PhysicsSystem::RebuildOwnObject(ColliderEntry& entry) {
    entry.dirty = false;
    if (entry.object) {
        LeaveLayer(*entry.object);
        dynamicsWorld->removeCollisionObject(entry.object.get());
        entry.object.reset();
    }
    // The compound points to the shape, so it is freed first, and both go after the object that
    // used them.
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
    // The object's pose has no scale, so the centre is scaled here: (0, 1, 0) at scale 2 lies 2
    // metres up. The compound is needed only for a centre off the origin.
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
    // An object with an owner moves along with that body and is therefore kinematic; one without
    // an owner is static.
    int flags =
        entry.owner != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider.IsTrigger()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    entry.object->setCollisionFlags(flags);
    // Only triggers get here with an owner. Bullet skips pairs in which both sides are inactive,
    // so the trigger is kept awake to go on meeting sleeping bodies. It must also ignore its own
    // body, which it usually overlaps.
    if (entry.owner != nullptr) {
        entry.object->forceActivationState(DISABLE_DEACTIVATION);
        entry.object->setIgnoreCollisionCheck(entry.owner->body.get(), true);
    }
    entry.placedStamp = entry.transform->WorldChangeStamp();
    entry.placedPosition = entry.transform->Position();
    entry.placedRotation = entry.transform->Rotation();
    entry.object->setWorldTransform(ToBullet(entry.placedPosition, entry.placedRotation));
    dynamicsWorld->addCollisionObject(entry.object.get(), GroupOf(entry.layer),
                                      static_cast<int>(settings->MaskOf(entry.layer)));
    layerObjects[static_cast<std::size_t>(entry.layer)].push_back(entry.object.get());
}

void PhysicsSystem::LeaveLayer(const btCollisionObject& object) {
    // The layer it joined with may have changed since; objects leave seldom.
    for (auto& listed : layerObjects) {
        if (const auto found = std::ranges::find(listed, &object); found != listed.end()) {
            // Erasing in place keeps the others in the order they joined. An object is on one list
            // at most, so the search can stop.
            listed.erase(found);
            return;
        }
    }
}

// Frees the old constraint, looks up both bodies again and builds a new one from their present
// poses. Without two different bodies in physics the constraint stays null, and HoldJoints treats
// the joint as resting.
void PhysicsSystem::RebuildJoint(JointEntry& entry) {
    entry.dirty = false;
    if (entry.inWorld) {
        dynamicsWorld->removeConstraint(entry.constraint.get());
        entry.inWorld = false;
    }
    entry.constraint.reset();
    const CharacterJoint& joint = *entry.joint;
    const Rigidbody* own = joint.GetComponent<Rigidbody>();
    const Rigidbody* connected = joint.connectedBody.Get();
    entry.own = own != nullptr ? own->entry.get() : nullptr;
    entry.connected = connected != nullptr ? connected->entry.get() : nullptr;
    if (entry.own == nullptr || entry.connected == nullptr || entry.own == entry.connected) {
        return;
    }
    // The joint frame: X along the twist axis, Y along the first swing axis.
    const Transform& transform = *entry.own->transform;
    const Vector3 twist = glm::normalize(joint.axis);
    // Removes the part of the swing axis that runs along the twist axis, so the two are
    // perpendicular: twist (1, 0, 0) with swing (1, 1, 0) leaves (0, 1, 0).
    Vector3 swing = joint.swingAxis - twist * glm::dot(joint.swingAxis, twist);
    swing = glm::length(swing) > Math::Epsilon ? glm::normalize(swing)
                                               : glm::normalize(glm::cross(twist, Math::Forward()));
    const float middleTwist = glm::radians(0.5f * (joint.lowTwistLimit + joint.highTwistLimit));
    // Crossed in this order the three axes are right-handed; a mirrored basis is no rotation, and
    // quat_cast could not express it.
    const Vector3 third = glm::cross(twist, swing);
    const glm::mat3 basis(twist, swing, third);
    const Quaternion frameRotation =
        glm::quat_cast(basis) * glm::angleAxis(middleTwist, Vector3{1.0f, 0.0f, 0.0f});
    const Vector3 anchor = joint.anchor * transform.LossyScale();
    const btTransform frameInOwn = ToBullet(anchor, frameRotation);
    // From the transforms: a body out of Bullet's world keeps no pose there.
    const Transform& other = *entry.connected->transform;
    // The same world frame is expressed in both bodies, so the two frames coincide at the present
    // poses and the constraint starts without an error to correct.
    const btTransform frameInWorld = ToBullet(transform.Position(), transform.Rotation()) * frameInOwn;
    const btTransform frameInConnected =
        ToBullet(other.Position(), other.Rotation()).inverse() * frameInWorld;
    entry.constraint = std::make_unique<btConeTwistConstraint>(*entry.own->body, *entry.connected->body,
                                                               frameInOwn, frameInConnected);
    // Bullet's first swing span is about the frame's Z axis and its second about Y, the first
    // swing axis, hence the swapped order. The twist span is half the range: limits of -20 and 70
    // give 45 degrees.
    entry.constraint->setLimit(glm::radians(joint.swing2Limit), glm::radians(joint.swing1Limit),
                               glm::radians(0.5f * (joint.highTwistLimit - joint.lowTwistLimit)));
    jointsStale = true;
}

// Compares what each joint should be with what it is, and touches Bullet only where they differ.
// The constraint is tested first because it exists only when both bodies were found, so neither is
// read while null.
void PhysicsSystem::HoldJoints() {
    jointsStale = false;
    for (CharacterJoint* joint : joints.Members()) {
        JointEntry* entry = joint->entry.get();
        // A joint between two kinematic bodies never acts.
        const bool acts =
            entry->constraint && entry->own->inWorld && entry->connected->inWorld &&
            (!entry->own->rigidbody->IsKinematic() || !entry->connected->rigidbody->IsKinematic());
        if (acts == entry->inWorld) {
            continue;
        }
        entry->inWorld = acts;
        if (acts) {
            // The flag stops the two joined bodies from colliding with each other.
            dynamicsWorld->addConstraint(entry->constraint.get(), true);
        } else {
            dynamicsWorld->removeConstraint(entry->constraint.get());
        }
    }
}

void PhysicsSystem::PushTransforms() {
    for (BodyEntry* entry : SteppedBodies()) {
        // Taken before the stamp test, so bodies that code did not move have it as well.
        entry->velocityBeforeStep = entry->body->getLinearVelocity();
        // Unmoved by code since the last write or read-back: Bullet already holds the pose, and a
        // standing kinematic body costs this look at its stamps alone.
        const std::uint64_t stamp = entry->transform->WorldChangeStamp();
        if (stamp == entry->writtenStamp) {
            continue;
        }
        // Stored even if the pose turns out equal, so the same stamp is not compared again next
        // step.
        entry->writtenStamp = stamp;
        const Vector3 position = entry->transform->Position();
        const Quaternion rotation = entry->transform->Rotation();
        // Written again as it was: a kinematic body written its own pose would only be told it stands still.
        if (position == entry->writtenPosition && rotation == entry->writtenRotation) {
            continue;
        }
        const btTransform pose = ToBullet(position, rotation);
        entry->body->setWorldTransform(pose);
        entry->body->setInterpolationWorldTransform(pose);
        entry->writtenPosition = position;
        entry->writtenRotation = rotation;
        // A sleeping body would otherwise hang at its new place; kinematic ones never sleep.
        if (!entry->rigidbody->isKinematic) {
            entry->body->activate(true);
        }
    }
    for (Collider* collider : colliders.Members()) {
        if (collider->entry->object) {
            PlaceOwnObject(*collider->entry);
        }
    }
}

void PhysicsSystem::PullTransforms() {
    // The bodies come sorted by depth, so a parent is written before its children. The other way
    // round, writing the parent would carry a child away from the pose it had just been given.
    for (BodyEntry* entry : SteppedBodies()) {
        // A kinematic body's transform leads and Bullet follows, and a sleeping body has not
        // moved.
        if (entry->rigidbody->isKinematic || !entry->body->isActive()) {
            continue;
        }
        const btTransform& pose = entry->body->getWorldTransform();
        entry->transform->SetPosition(FromBullet(pose.getOrigin()));
        entry->transform->SetRotation(FromBullet(pose.getRotation()));
        // Read back what the transform holds, so that only code that moves
        // it later counts as a move.
        entry->writtenStamp = entry->transform->WorldChangeStamp();
        entry->writtenPosition = entry->transform->Position();
        entry->writtenRotation = entry->transform->Rotation();
    }
    for (Collider* collider : colliders.Members()) {
        // Triggers riding on a body follow the pose just read back. Objects without an owner wait
        // for the next push.
        if (collider->entry->object && collider->entry->owner != nullptr) {
            PlaceOwnObject(*collider->entry);
        }
    }
}

void PhysicsSystem::PlaceOwnObject(ColliderEntry& entry) {
    const std::uint64_t stamp = entry.transform->WorldChangeStamp();
    if (stamp == entry.placedStamp) {
        return;
    }
    entry.placedStamp = stamp;
    // Static and trigger shapes are few, so their scale is watched too (a growing trigger volume).
    if (entry.transform->LossyScale() != entry.placedScale) {
        // The rebuild records stamp, scale and pose itself, and may leave the record without an
        // object, so nothing below may run after it.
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
    // Setting the pose does not move the object's box in the broadphase; without this, ray tests
    // before the next step would look for it at the old place.
    dynamicsWorld->updateSingleAabb(entry.object.get());
}

} // namespace engine
