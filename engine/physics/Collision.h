#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

// One point where two colliders touch, in world space. The normal points
// from the other collider towards the receiving one.
struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    // Negative when the shapes overlap, in metres.
    float separation = 0.0f;
};

// What a collision hook receives about the other side of a contact. The
// pointers are valid for the duration of the hook only.
struct Collision {
    // The other collider, its scene object and its body (nullptr for a static collider).
    Collider* collider = nullptr;
    SceneObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    // Empty for an exit.
    std::vector<ContactPoint> contacts;
    // The other side's velocity relative to the receiving side's, metres per second.
    Vector3 relativeVelocity{0.0f};
};

} // namespace engine
