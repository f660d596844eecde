#pragma once

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

class btCollisionShape;

namespace engine::SphereOverlap {

// Whether a sphere touches a shape, as far as the shape's kind is known here.
enum class Touch { No, Yes, Unknown };

// Tests a sphere (`center` in world space, `radius` metres) against a sphere,
// box or capsule shape placed at `pose`, measuring the shape as Bullet's own
// contact algorithms do (a box's collision margin rounds its edges and
// corners), so the answer matches a Bullet contact test that keeps points at
// distance <= 0. Every other kind of shape answers Unknown.
Touch Test(const btCollisionShape& shape, const btTransform& pose, const btVector3& center, btScalar radius);

} // namespace engine::SphereOverlap
