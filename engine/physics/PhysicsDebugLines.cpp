/*
 * Collects the outlines of a physics world's collision objects as coloured line segments by
 * lending Bullet a temporary debug drawer. For each object AddPhysicsDebugLines picks a colour
 * with ColorOf and asks Bullet to draw the shape; Bullet calls back drawLine, which appends to the
 * caller's list without clearing what is there.
 */
#include "engine/physics/PhysicsDebugLines.h"

#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsSystem.h"

#include <btBulletDynamicsCommon.h>

namespace engine {
namespace {

// Bullet's own shape drawing, with the lines kept instead of drawn.
class LineCollector : public btIDebugDraw {
public:
    explicit LineCollector(std::vector<DebugLine>& lines) : lines(lines) {}

    void drawLine(const btVector3& from, const btVector3& to, const btVector3&) override {
        lines.push_back({BulletMath::FromBullet(from), BulletMath::FromBullet(to), color});
    }
    // The base class declares these as pure virtual, so they need bodies although only lines are
    // kept.
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int) override {}
    int getDebugMode() const override { return DBG_DrawWireframe; }

    Color color;

private:
    std::vector<DebugLine>& lines;
};

Color ColorOf(const btCollisionObject& object) {
    // The first match wins, so a trigger is tested before the rest: it may be static or kinematic
    // too and would otherwise get that colour.
    if ((object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0) {
        return PhysicsDebugColors::Trigger;
    }
    if (object.isStaticObject()) {
        return PhysicsDebugColors::Static;
    }
    if (object.isKinematicObject()) {
        return PhysicsDebugColors::Kinematic;
    }
    return object.isActive() ? PhysicsDebugColors::Awake : PhysicsDebugColors::Sleeping;
}

} // namespace

void AddPhysicsDebugLines(World& world, std::vector<DebugLine>& lines) {
    btDiscreteDynamicsWorld& bullet = PhysicsSystem::Of(world).BulletWorld();
    LineCollector collector(lines);
    btIDebugDraw* previous = bullet.getDebugDrawer();
    bullet.setDebugDrawer(&collector);
    const btCollisionObjectArray& objects = bullet.getCollisionObjectArray();
    for (int index = 0; index < objects.size(); ++index) {
        const btCollisionObject& object = *objects[index];
        collector.color = ColorOf(object);
        // The colour travels in the collector; Bullet's own argument is ignored.
        bullet.debugDrawObject(object.getWorldTransform(), object.getCollisionShape(), btVector3(1, 1, 1));
    }
    // The collector lives on this function's stack, so the world must not keep a pointer to it
    // after the return.
    bullet.setDebugDrawer(previous);
}

} // namespace engine
