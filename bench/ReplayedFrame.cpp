/*
 * Plays one benchmark frame at a time on the copied Bullet world and Detour crowd. Step picks a
 * recorded frame, writes its poses, runs as many fixed physics steps as the elapsed time allows,
 * then updates the crowd once. With Holding::Needed, pack queries run once a frame, while magnet
 * pulls, the hand-made sweep of fast compounds and the contact walk surround each fixed step. The
 * list of found objects is shared scratch space, valid only until the next Overlap.
 */
#include "bench/ReplayedFrame.h"

#include "bench/GameBench.h"
#include "game/play/GameSession.h"

#include <algorithm>
#include <iterator>

namespace bench_game {
namespace {
// Bullet keeps manifold points a little beyond touching; these count as a touch.
constexpr float ContactOffset = 0.01f;
} // namespace

ReplayedFrame::ReplayedFrame(engine::World& game, const PlayHistory& history, Holding holding)
    : history(history), holding(holding), world(game, history, holding), crowd(game, history),
      recorded(history.frames) {
    // The probe is never added to the world; it is only handed to pair tests, so it neither
    // collides nor shows up in the broadphase.
    probe.setCollisionShape(&probeShape);
    found.reserve(64);
    touching.reserve(256);
    touchedBefore.reserve(256);
    fastBodies.reserve(64);
}

void ReplayedFrame::Step() {
    int recordedFrame = recorded - 1;
    if (recorded > 1) {
        // Back and forth from the last recorded frame (the poses copied), so the poses never jump.
        const int cycle = 2 * (recorded - 1);
        // With 4 recorded frames the cycle is 6, and successive calls give 3, 2, 1, 0, 1, 2, then
        // 3 again: a position past the end, such as 4, folds back to 6 - 4 = 2. The first call
        // thus repeats the frame both copies were built for.
        const int at = (recorded - 1 + frame) % cycle;
        recordedFrame = at < recorded ? at : cycle - at;
        world.Place(recordedFrame);
        crowd.Gather(recordedFrame);
        ++frame;
    }
    if (holding == Holding::Needed) {
        AskPacks(recordedFrame);
    }
    owed += lodestone::FrameSeconds;
    // Time left over is carried to the next frame. If a frame lasted 0.016 s and a fixed step 0.02
    // s, the first frame would take no step and the second one step, leaving 0.012 s owed.
    while (owed >= FixedSeconds) {
        if (holding == Holding::Needed) {
            PullWithMagnets(recordedFrame);
            NoteFastCompounds();
        }
        // Zero substeps makes Bullet advance by exactly the time passed, with no accumulator of
        // its own beside the one kept here.
        world.Bullet().stepSimulation(FixedSeconds, 0, FixedSeconds);
        if (holding == Holding::Needed) {
            PullBackFastCompounds();
            WalkContacts();
        }
        owed -= FixedSeconds;
    }
    crowd.Update(lodestone::FrameSeconds);
}

void ReplayedFrame::AskPacks(int recordedFrame) {
    for (const PackQuery& pack : history.packs[static_cast<std::size_t>(recordedFrame)]) {
        for (const float radius : {pack.radius, pack.longRadius}) {
            Overlap(btVector3(pack.center.x, pack.center.y, pack.center.z), radius,
                    ReplayedWorld::PlayerPart);
            playerSeen += static_cast<long long>(found.size());
        }
    }
}

void ReplayedFrame::PullWithMagnets(int recordedFrame) {
    for (const MagnetQuery& magnet : history.magnets[static_cast<std::size_t>(recordedFrame)]) {
        const btVector3 center(magnet.center.x, magnet.center.y, magnet.center.z);
        Overlap(center, magnet.outerRadius, ReplayedWorld::Marked);
        for (btCollisionObject* object : found) {
            btRigidBody& body = *btRigidBody::upcast(object);
            const btVector3 toward = center - body.getWorldTransform().getOrigin();
            const float distance = toward.length();
            if (distance > magnet.innerRadius) {
                // Bullet clears forces at the end of a step, so the pull is applied anew before
                // each one. Beyond the inner radius the distance is above zero, which keeps the
                // division defined.
                body.applyCentralForce(toward / distance * magnet.force);
                body.activate();
            }
        }
    }
}

// Works in two passes: the broadphase gathers objects with the role whose boxes meet the sphere's
// box, then an exact pair test drops those whose shapes do not touch it. A point at (0.9, 0.9,
// 0.9) lies in the box of a unit sphere but about 1.56 from its centre, so only the second pass
// rejects it.
void ReplayedFrame::Overlap(const btVector3& center, float radius, int role) {
    found.clear();
    struct Candidates : btBroadphaseAabbCallback {
        ReplayedFrame* frame;
        int role;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if ((object->getUserIndex() & role) != 0) {
                frame->found.push_back(object);
            }
            return true;
        }
    };
    Candidates candidates;
    candidates.frame = this;
    candidates.role = role;
    const btVector3 extent(radius, radius, radius);
    world.Bullet().getBroadphase()->aabbTest(center - extent, center + extent, candidates);
    if (found.empty()) {
        return;
    }
    probeShape.setUnscaledRadius(radius);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), center));
    struct Touches : btCollisionWorld::ContactResultCallback {
        bool touched = false;
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            touched = touched || point.getDistance() <= 0.0f;
            return 0.0f;
        }
    };
    std::erase_if(found, [&](btCollisionObject* object) {
        Touches touches;
        world.Bullet().contactPairTest(&probe, object, touches);
        return !touches.touched;
    });
}

namespace {

// Takes the middle of the bounding box, because a compound's origin can lie outside its solid
// part.
btVector3 CentreOf(const btRigidBody& body) {
    btVector3 low;
    btVector3 high;
    body.getAabb(low, high);
    return (low + high) * 0.5f;
}

// The nearest solid object a sweep meets, other than the swept body and triggers.
struct SolidSweep : btCollisionWorld::ClosestConvexResultCallback {
    SolidSweep(const btRigidBody& self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(self) {
        // Using the body's own group and mask limits the sweep to what the body would collide
        // with. The body must be in the world, or it has no broadphase handle to read.
        m_collisionFilterGroup = self.getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask = self.getBroadphaseHandle()->m_collisionFilterMask;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != &self && other->hasContactResponse() && ClosestConvexResultCallback::needsCollision(proxy);
    }
    const btRigidBody& self;
};

} // namespace

void ReplayedFrame::NoteFastCompounds() {
    fastBodies.clear();
    btAlignedObjectArray<btRigidBody*>& bodies = world.Bullet().getNonStaticRigidBodies();
    for (int index = 0; index < bodies.size(); ++index) {
        btRigidBody& body = *bodies[index];
        const float radius = body.getCcdSweptSphereRadius();
        if (radius <= 0.0f || body.getCollisionShape()->isConvex() || body.isStaticOrKinematicObject() ||
            !body.isActive()) {
            continue;
        }
        // Fast means covering more than its swept radius in one step: at 0.02 s and a radius of
        // 0.1, anything above 5 units a second. Squared lengths spare the square root. A magnet's
        // force is not yet part of this velocity, though the magnet has already woken the body.
        if ((body.getLinearVelocity() * FixedSeconds).length2() > radius * radius) {
            fastBodies.push_back({&body, body.getWorldTransform().getOrigin(), CentreOf(body)});
        }
    }
}

// Sweeps a sphere from each noted centre to where the step left it, and on a hit keeps only that
// fraction of the move. A centre that went from x = 0 to x = 1 with a hit at 0.4 puts the origin
// 0.4 past its start. Rotation and velocity stay as the step left them. Needs the list noted just
// before the same step.
void ReplayedFrame::PullBackFastCompounds() {
    for (const FastBody& fast : fastBodies) {
        btRigidBody& body = *fast.body;
        const btVector3 travelled = CentreOf(body) - fast.centre;
        const btTransform from(btQuaternion::getIdentity(), fast.centre);
        const btTransform to(btQuaternion::getIdentity(), fast.centre + travelled);
        SolidSweep sweep(body, from.getOrigin(), to.getOrigin());
        const btSphereShape sphere(body.getCcdSweptSphereRadius() * 0.9f);
        world.Bullet().convexSweepTest(&sphere, from, to, sweep);
        if (sweep.hasHit() && sweep.m_closestHitFraction < 1.0f) {
            btTransform pose = body.getWorldTransform();
            pose.setOrigin(fast.origin + travelled * sweep.m_closestHitFraction);
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
        }
    }
}

void ReplayedFrame::WalkContacts() {
    std::swap(touching, touchedBefore);
    touching.clear();
    btDispatcher& dispatcher = *world.Bullet().getDispatcher();
    for (int index = 0; index < dispatcher.getNumManifolds(); ++index) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(index);
        for (int point = 0; point < manifold.getNumContacts(); ++point) {
            if (manifold.getContactPoint(point).getDistance() <= ContactOffset) {
                // Ordering the two pointers gives a pair the same key in every step, whichever
                // body the manifold lists first.
                touching.emplace_back(std::min(manifold.getBody0(), manifold.getBody1()),
                                      std::max(manifold.getBody0(), manifold.getBody1()));
                break;
            }
        }
    }
    std::ranges::sort(touching);
    // Pairs touching now that did not before began this step.
    std::size_t before = 0;
    // Both lists are sorted, so one pass compares them. With A and C before and A, B and C now,
    // only B counts. In the first step the earlier list is empty and every touching pair counts.
    for (const auto& pair : touching) {
        while (before < touchedBefore.size() && touchedBefore[before] < pair) {
            ++before;
        }
        enters += before == touchedBefore.size() || touchedBefore[before] != pair ? 1 : 0;
    }
}

} // namespace bench_game
