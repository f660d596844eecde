/*
 * Stops fast bodies with non-convex shapes from passing through solid objects within one step.
 * NoteFastBodies runs before the step and records where such bodies start; PullBackFastBodies runs
 * after it, sweeps a sphere along the path each one travelled and moves it back to the first hit.
 * They share `fastBodies`, which holds raw body pointers, so a noted body must live until the
 * second call.
 */
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine {
namespace {

using BulletMath::FromBullet;
using BulletMath::ToBullet;

// The nearest solid object the sweep meets, other than the body itself and triggers.
struct SolidSweep : btCollisionWorld::ClosestConvexResultCallback {
    SolidSweep(const btRigidBody& self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(self) {
        // The sweep takes over the body's own filter, so it meets only what the body could collide
        // with. This needs a body that is in the world, as others have no broadphase handle.
        m_collisionFilterGroup = self.getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask = self.getBroadphaseHandle()->m_collisionFilterMask;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != &self && other->hasContactResponse() && ClosestConvexResultCallback::needsCollision(proxy);
    }
    const btRigidBody& self;
};

// The middle of the bounding box, since a compound's shapes may lie well away from the body's
// origin.
btVector3 CentreOf(const btRigidBody& body) {
    btVector3 low;
    btVector3 high;
    body.getAabb(low, high);
    return (low + high) * 0.5f;
}

} // namespace

void PhysicsSystem::NoteFastBodies(float seconds) {
    fastBodies.clear();
    for (BodyEntry* entry : stepped) {
        btRigidBody& body = *entry->body;
        const float radius = body.getCcdSweptSphereRadius();
        // Convex shapes are left out because Bullet's own continuous motion handles those.
        if (radius <= 0.0f || body.getCollisionShape()->isConvex() || body.isStaticOrKinematicObject() ||
            !body.isActive()) {
            continue;
        }
        // Squares are compared to avoid a root: 30 m/s over 0.02 s is 0.6 m, and 0.36 exceeds 0.25
        // for a radius of 0.5.
        if ((body.getLinearVelocity() * seconds).length2() > radius * radius) {
            fastBodies.push_back({&body, FromBullet(body.getWorldTransform().getOrigin()), FromBullet(CentreOf(body))});
        }
    }
}

void PhysicsSystem::PullBackFastBodies() {
    for (const FastBody& fast : fastBodies) {
        btRigidBody& body = *fast.body;
        const btVector3 before = ToBullet(fast.centre);
        const btVector3 travelled = CentreOf(body) - before;
        btTransform from = btTransform::getIdentity();
        from.setOrigin(before);
        btTransform to = btTransform::getIdentity();
        to.setOrigin(before + travelled);
        SolidSweep sweep(body, from.getOrigin(), to.getOrigin());
        // A little inside the shape, so a body resting against a wall slides along it freely.
        const btSphereShape sphere(body.getCcdSweptSphereRadius() * 0.9f);
        dynamicsWorld->convexSweepTest(&sphere, from, to, sweep);
        if (!sweep.hasHit() || sweep.m_closestHitFraction >= 1.0f) {
            continue;
        }
        btTransform pose = body.getWorldTransform();
        // Only the travel is shortened, the new rotation stays: 2 m travelled with a hit at 0.25
        // leaves the body 0.5 m from its start.
        pose.setOrigin(ToBullet(fast.origin) + travelled * sweep.m_closestHitFraction);
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        if (body.getMotionState() != nullptr) {
            body.getMotionState()->setWorldTransform(pose);
        }
    }
    fastBodies.clear();
}

} // namespace engine
