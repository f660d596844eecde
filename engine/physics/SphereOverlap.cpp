/*
 * Answers sphere overlap by plain distance arithmetic, without running a Bullet contact test. Test
 * picks a helper by shape type, and each helper finds the point of the shape's core nearest to the
 * sphere's centre. The sphere touches when that distance is no more than its radius plus the
 * core's rounding. Boxes and capsules are measured in their own frame, so `pose` must be a
 * rotation and translation without scale.
 */
#include "engine/physics/SphereOverlap.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace engine::SphereOverlap {
namespace {

Touch Of(bool touching) {
    return touching ? Touch::Yes : Touch::No;
}

Touch SphereSphere(const btSphereShape& sphere, const btTransform& pose, const btVector3& center,
                   btScalar radius) {
    return Of((center - pose.getOrigin()).length() - (radius + sphere.getRadius()) <= btScalar(0));
}

// The sphere against the box shrunk by its margin, grown by margin + radius.
Touch SphereBox(const btBoxShape& box, const btTransform& pose, const btVector3& center, btScalar radius) {
    // With half extents of 1 and a margin of 0.04 the inner box reaches 0.96. A sphere of radius
    // 0.6 centred at x = 1.5 is 0.54 away from it, less than 0.64, so it touches.
    const btVector3& half = box.getHalfExtentsWithoutMargin();
    const btVector3 local = pose.invXform(center);
    btVector3 closest = local;
    for (int axis = 0; axis < 3; ++axis) {
        closest[axis] = btMax(-half[axis], btMin(half[axis], closest[axis]));
    }
    const btScalar distanceSquared = (local - closest).length2();
    // A centre inside the inner box always touches.
    if (distanceSquared <= SIMD_EPSILON) {
        return Touch::Yes;
    }
    return Of(btSqrt(distanceSquared) - (radius + box.getMargin()) <= btScalar(0));
}

// The sphere against the capsule's core segment grown by its radius.
Touch SphereCapsule(const btCapsuleShape& capsule, const btTransform& pose, const btVector3& center,
                    btScalar radius) {
    const btVector3 local = pose.invXform(center);
    const int axis = capsule.getUpAxis();
    const btScalar halfHeight = capsule.getHalfHeight();
    btVector3 closest(0, 0, 0);
    // Only the up axis is clamped; the other two stay 0, on the core segment. With half height 1
    // along Y, a centre at (0, 3, 0) is nearest to (0, 1, 0), 2 away.
    closest[axis] = btMax(-halfHeight, btMin(halfHeight, local[axis]));
    return Of((local - closest).length() - (radius + capsule.getRadius()) <= btScalar(0));
}

} // namespace

Touch Test(const btCollisionShape& shape, const btTransform& pose, const btVector3& center, btScalar radius) {
    switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
        return SphereSphere(static_cast<const btSphereShape&>(shape), pose, center, radius);
    case BOX_SHAPE_PROXYTYPE:
        return SphereBox(static_cast<const btBoxShape&>(shape), pose, center, radius);
    case CAPSULE_SHAPE_PROXYTYPE:
        return SphereCapsule(static_cast<const btCapsuleShape&>(shape), pose, center, radius);
    default:
        // Unknown is not a miss: the caller has to settle it with another test.
        return Touch::Unknown;
    }
}

} // namespace engine::SphereOverlap
