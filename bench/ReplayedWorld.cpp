/*
 * Copies the game's Bullet world object by object and replays recorded set-ups and poses onto the
 * copy. The constructor copies the settings first, then the objects, then the ignored pairs and
 * joints, which look up both their ends among the objects already copied. Each rigid body gets a
 * state record saying whether it is in the world and with which set-up; tracks and joints point at
 * these records. Place then applies a recorded frame through SetUp and Hold, and brings the joints
 * in line afterwards.
 */
#include "bench/ReplayedWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/frame/GameConsts.h"
#include "game/gameplay/InteractableItem.h"

#include <algorithm>

namespace bench_game {
namespace {
// The game object a Bullet object of the game's world stands for.
const engine::SceneObject* ObjectOf(const btCollisionObject& object) {
    // In the game's world the user index tells which entry type the user pointer leads to, so it
    // must be read before the cast.
    switch (static_cast<engine::EntryKind>(object.getUserIndex())) {
    case engine::EntryKind::Body:
        return &static_cast<const engine::BodyEntry*>(object.getUserPointer())->rigidbody->GetSceneObject();
    case engine::EntryKind::Collider:
        return &static_cast<const engine::ColliderEntry*>(object.getUserPointer())
                    ->collider->GetSceneObject();
    case engine::EntryKind::None:
        break;
    }
    return nullptr;
}

// Gives the bits stored as the copy's user index, which there no longer holds an entry kind. The
// bits combine: a player-tagged owner that also has an item and a rigidbody gets 1 | 2 = 3. An
// object without an owner gets 0 and matches no role query.
int RoleOf(const btCollisionObject& object) {
    const engine::SceneObject* owner = ObjectOf(object);
    if (owner == nullptr) {
        return 0;
    }
    int role = 0;
    if (owner->CompareTag(GameConsts::Tags::Player)) {
        role |= ReplayedWorld::PlayerPart;
    }
    if (owner->GetComponent<InteractableItem>() != nullptr &&
        owner->GetComponent<engine::Rigidbody>() != nullptr) {
        role |= ReplayedWorld::Marked;
    }
    return role;
}
} // namespace

// An installed filter replaces Bullet's own group and mask check, so that check is repeated here,
// and both directions must agree: group 2 with mask 1 against group 1 with mask 1 fails, since 2 &
// 1 is 0. Kinematic objects do not count as static, so their pairs with static ones remain.
bool ReplayedWorld::StaticPairFilter::needBroadphaseCollision(btBroadphaseProxy* a,
                                                              btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
        return false;
    }
    const auto* first = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* second = static_cast<const btCollisionObject*>(b->m_clientObject);
    return !(first->isStaticObject() && second->isStaticObject());
}

ReplayedWorld::ReplayedWorld(engine::World& game, const PlayHistory& history, Holding holding)
    : holding(holding), dispatcher(&configuration), bullet(&dispatcher, &broadphase, &solver, &configuration),
      history(history), recorded(history.frames) {
    btDiscreteDynamicsWorld& source = engine::PhysicsSystem::Of(game).BulletWorld();
    bullet.setGravity(source.getGravity());
    bullet.getSolverInfo() = source.getSolverInfo();
    bullet.setForceUpdateAllAabbs(false);
    if (holding == Holding::Needed) {
        // Installed before any object is added, because the cache asks the filter when it creates
        // a pair, not afterwards.
        bullet.getPairCache()->setOverlapFilterCallback(&staticPairs);
    }
    const btCollisionObjectArray& objects = source.getCollisionObjectArray();
    // Tracks, joints and the body lookup keep pointers to these elements, so the vector must not
    // reallocate. The object count is an upper limit, as only rigid bodies get a state.
    bodyStates.reserve(static_cast<std::size_t>(objects.size()));
    for (int index = 0; index < objects.size(); ++index) {
        Copy(*objects[index]);
    }
    CopyIgnoredPairs();
    CopyJoints(source);
}

// The bodies and constraints are destroyed before the world that lists them, so it has to let go
// of them here, joints first because they refer to bodies.
ReplayedWorld::~ReplayedWorld() {
    for (const Joint& joint : joints) {
        if (joint.inWorld) {
            bullet.removeConstraint(joint.constraint.get());
        }
    }
    // Bullet fills a removed slot with the last object; walking from the end keeps the remaining
    // indices valid.
    for (int index = bullet.getNumCollisionObjects() - 1; index >= 0; --index) {
        bullet.removeCollisionObject(bullet.getCollisionObjectArray()[index]);
    }
}

// Writes set-ups before poses, since a set-up can put a body into the world or change how its pose
// is written. Bodies left out of the world receive no pose. A frame without a pose leaves the
// object to Bullet.
void ReplayedWorld::Place(int recordedFrame) {
    bool regrouped = false;
    for (Track& track : tracks) {
        if (track.recorded != nullptr) {
            const int setup = track.recorded->setupAt[static_cast<std::size_t>(recordedFrame)];
            if (setup != track.setUp) {
                SetUp(*track.body, track.recorded->setups[static_cast<std::size_t>(setup)]);
                track.setUp = setup;
                track.motion = track.copy->isKinematicObject() ? Motion::Kinematic : Motion::Dynamic;
                regrouped = true;
            }
        }
        if (track.body != nullptr && !track.body->inWorld) {
            continue;
        }
        const std::optional<btTransform>& pose = track.poses[static_cast<std::size_t>(recordedFrame)];
        // Poses are replayed as exact copies, so a resting body compares equal and is neither
        // rewritten nor woken. Kinematic bodies skip the comparison.
        if (!pose || (track.motion != Motion::Kinematic && *pose == track.copy->getWorldTransform())) {
            continue;
        }
        track.copy->setWorldTransform(*pose);
        track.copy->setInterpolationWorldTransform(*pose);
        if (track.motion == Motion::Dynamic) {
            track.copy->activate(true);
        } else if (track.motion == Motion::Static) {
            // The world was told not to refresh all bounding boxes, so a static object moved by
            // hand would otherwise keep its old box in the broadphase.
            bullet.updateSingleAabb(track.copy);
        }
    }
    // Waits until all bodies are set up, because a joint depends on both its ends. With AsBuilt
    // the joints never leave the world.
    if (regrouped && holding == Holding::Needed) {
        HoldJoints();
    }
}

// Sets a body up as the game's physics system does when a body turns
// kinematic or dynamic or changes layer, and awake or asleep as the game's
// Bullet had it: replayed poses and set-ups leave the copy's bodies resting
// elsewhere than the game's, and its own sleeping would then keep more of
// them awake than the game's step had.
void ReplayedWorld::SetUp(Body& state, const BodySetup& setup) {
    btRigidBody& body = *state.copy;
    const bool regroup = state.group != setup.group || state.mask != setup.mask;
    if (regroup) {
        // Bullet takes the group and mask when a body is added, so changing them means taking it
        // out and adding it again below.
        Hold(state, false);
        state.group = setup.group;
        state.mask = setup.mask;
    }
    // Comes before the flags: setMassProps marks a massless body static and clears that mark for
    // others, and the recorded flags must have the last word.
    body.setMassProps(setup.mass, setup.inertia);
    body.setCollisionFlags(setup.collisionFlags);
    body.setFlags(setup.bodyFlags);
    if (body.isKinematicObject()) {
        body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        // Forced, because the plain setter refuses to leave DISABLE_DEACTIVATION or
        // DISABLE_SIMULATION; the way back to dynamic below needs the same.
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        if (body.getActivationState() == DISABLE_DEACTIVATION) {
            body.forceActivationState(ACTIVE_TAG);
        }
        body.activate(true);
    }
    body.setLinearFactor(setup.linearFactor);
    body.setAngularFactor(setup.angularFactor);
    state.setup = setup;
    Hold(state, Needed(setup));
    // After Hold, since adding a body can overwrite its gravity with the world's, and after the
    // mass, which turns the acceleration into a force.
    body.setGravity(setup.gravity);
    // Last, so that the recorded state wins over the waking above and over what adding the body
    // did to it.
    body.forceActivationState(setup.activation);
}

// Does nothing when the body is already where it should be, so callers may ask freely and a body
// is never added twice.
void ReplayedWorld::Hold(Body& body, bool held) {
    if (held == body.inWorld) {
        return;
    }
    body.inWorld = held;
    if (held) {
        bullet.addRigidBody(body.copy, body.group, body.mask);
    } else {
        bullet.removeRigidBody(body.copy);
    }
}

// Adds or removes just the joints whose state changed. A joint between two bodies that do not move
// has nothing to solve and stays out; once either one moves, and both are in the world, it goes
// in.
void ReplayedWorld::HoldJoints() {
    for (Joint& joint : joints) {
        const bool acts =
            joint.a->inWorld && joint.b->inWorld && (joint.a->setup.Moves() || joint.b->setup.Moves());
        if (acts == joint.inWorld) {
            continue;
        }
        joint.inWorld = acts;
        if (acts) {
            bullet.addConstraint(joint.constraint.get(), joint.unlinked);
        } else {
            bullet.removeConstraint(joint.constraint.get());
        }
    }
}

void ReplayedWorld::Copy(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    // Without a proxy these are Bullet's defaults: the default group, colliding with all others.
    const int group = proxy != nullptr ? proxy->m_collisionFilterGroup : 1;
    const int mask = proxy != nullptr ? proxy->m_collisionFilterMask : -1;
    // Shapes are shared with the game's world, which outlives this copy and never changes them.
    auto* shape = const_cast<btCollisionShape*>(object.getCollisionShape());
    if (const btRigidBody* body = btRigidBody::upcast(&object)) {
        const BodySetup setup = BodySetup::Of(*body);
        // No motion state is given, so the pose comes from the start transform set next and later
        // from Place or Bullet itself.
        btRigidBody::btRigidBodyConstructionInfo info(setup.mass, nullptr, shape, body->getLocalInertia());
        info.m_startWorldTransform = body->getWorldTransform();
        info.m_linearDamping = body->getLinearDamping();
        info.m_angularDamping = body->getAngularDamping();
        auto& copy = *bodies.emplace_back(std::make_unique<btRigidBody>(info));
        copy.setUserIndex(RoleOf(object));
        copy.setSleepingThresholds(body->getLinearSleepingThreshold(), body->getAngularSleepingThreshold());
        copy.setCcdMotionThreshold(body->getCcdMotionThreshold());
        copy.setCcdSweptSphereRadius(body->getCcdSweptSphereRadius());
        // Bullet decides at adding whether it simulates the body: a massless one stays
        // static unless its flags say kinematic.
        copy.setCollisionFlags(body->getCollisionFlags());
        Body& state = bodyStates.emplace_back(Body{&copy, false, group, mask, setup});
        Hold(state, Needed(setup));
        SetUp(state, setup);
        // After SetUp, which zeroes the velocities of kinematic bodies.
        copy.setLinearVelocity(body->getLinearVelocity());
        copy.setAngularVelocity(body->getAngularVelocity());
        bodyOf.emplace(&object, &state);
        Follow(object, copy, &state);
        return;
    }
    auto& copy = *others.emplace_back(std::make_unique<btCollisionObject>());
    copy.setCollisionShape(shape);
    copy.setWorldTransform(object.getWorldTransform());
    copy.setCollisionFlags(object.getCollisionFlags());
    copy.setUserIndex(RoleOf(object));
    bullet.addCollisionObject(&copy, group, mask);
    copy.forceActivationState(object.getActivationState());
    Follow(object, copy, nullptr);
}

// Pairs the game's objects never test (a trigger and the body it rides on).
void ReplayedWorld::CopyIgnoredPairs() {
    // Each side's own list is copied, so a pair is ignored from the same sides as in the game.
    // Partners that were not copied are passed over.
    for (const auto& [source, copy] : copies) {
        auto& from = const_cast<btCollisionObject&>(*source);
        for (int index = 0; index < from.getNumObjectsWithoutCollision(); ++index) {
            if (const auto other = copies.find(from.getObjectWithoutCollision(index));
                other != copies.end()) {
                copy->setIgnoreCollisionCheck(other->second, true);
            }
        }
    }
}

// The characters' joints, with the same frames and limits; joined bodies do not collide.
void ReplayedWorld::CopyJoints(btDiscreteDynamicsWorld& source) {
    for (int index = 0; index < source.getNumConstraints(); ++index) {
        const auto* joint = dynamic_cast<const btConeTwistConstraint*>(source.getConstraint(index));
        // Other kinds of constraint give a null key, which the map never holds, so they are
        // skipped just like joints with an end that was not copied.
        const auto a = bodyOf.find(joint != nullptr ? &joint->getRigidBodyA() : nullptr);
        const auto b = bodyOf.find(joint != nullptr ? &joint->getRigidBodyB() : nullptr);
        if (a == bodyOf.end() || b == bodyOf.end()) {
            continue;
        }
        auto copy = std::make_unique<btConeTwistConstraint>(*a->second->copy, *b->second->copy,
                                                            joint->getAFrame(), joint->getBFrame());
        copy->setLimit(joint->getSwingSpan1(), joint->getSwingSpan2(), joint->getTwistSpan(),
                       joint->getLimitSoftness(), joint->getBiasFactor(), joint->getRelaxationFactor());
        copy->setDamping(joint->getDamping());
        bool unlinked = false;
        // Bullet keeps the constraints whose bodies skip each other on the bodies.
        auto& body = const_cast<btRigidBody&>(joint->getRigidBodyA());
        for (int ref = 0; ref < body.getNumConstraintRefs(); ++ref) {
            unlinked = unlinked || body.getConstraintRef(ref) == joint;
        }
        joints.push_back({std::move(copy), a->second, b->second, unlinked});
    }
    if (holding == Holding::AsBuilt) {
        for (Joint& joint : joints) {
            joint.inWorld = true;
            bullet.addConstraint(joint.constraint.get(), joint.unlinked);
        }
    } else {
        HoldJoints();
    }
}

// Registers the copy for the lookup of ignored pairs, then starts a track if the recording has
// something to write: at least one pose, or more than one set-up. Tracks point into the history,
// which therefore has to outlive this world.
void ReplayedWorld::Follow(const btCollisionObject& source, btCollisionObject& copy, Body* body) {
    copies.emplace(&source, &copy);
    const auto found = history.tracks.find(&source);
    if (found == history.tracks.end()) {
        return;
    }
    std::vector<std::optional<btTransform>> poses = found->second.poses;
    // Frames beyond a shorter recording become empty poses, so Place can index any recorded frame.
    poses.resize(static_cast<std::size_t>(recorded));
    const bool setUpAnew = found->second.setups.size() > 1;
    // The rest of the copy's bodies are Bullet's to move, as in the game.
    if (!setUpAnew && std::ranges::none_of(poses, [](const auto& pose) { return pose.has_value(); })) {
        return;
    }
    const Motion motion = source.isKinematicObject() ? Motion::Kinematic
                          : source.isStaticObject()  ? Motion::Static
                                                     : Motion::Dynamic;
    // The copy was made from the game as it stands now, so it starts at the last set-up: with 3
    // recorded, index 2. Place compares against this index and applies a set-up only when it
    // differs.
    tracks.push_back({&copy, std::move(poses), motion, setUpAnew ? &found->second : nullptr,
                      static_cast<int>(found->second.setups.size()) - 1, body});
}

} // namespace bench_game
