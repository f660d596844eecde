#pragma once

// The physics system's own records of the components that joined it; used
// by the system and its contact tracker only.

#include "engine/core/FreeLists.h"
#include "engine/core/Math.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class CharacterJoint;
class Collider;
class Rigidbody;
class Transform;
struct BodyEntry;

// What a Bullet object's user index says its user pointer is.
enum class EntryKind : int { None = 0, Body = 1, Collider = 2 };

struct ColliderEntry {
    // Colliders join and leave in the middle of frames (a thrown enemy's turns on).
    static void* operator new(std::size_t bytes) { return FreeLists::Allocate(bytes); }
    static void operator delete(void* memory, std::size_t bytes) noexcept { FreeLists::Free(memory, bytes); }

    Collider* collider = nullptr;
    Transform* transform = nullptr;
    std::uint64_t sequence = 0;
    // The body it moves with, or nullptr when static.
    BodyEntry* owner = nullptr;
    // Static and trigger colliders are Bullet objects of their own; solid
    // colliders of a body are children of the body's shape instead.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCompoundShape> offset;
    std::unique_ptr<btCollisionObject> object;
    int layer = -1;
    bool dirty = true;
    // The transform's WorldChangeStamp when the body it moves with was last looked for
    // (none yet: the largest stamp), and when its own object was last placed.
    std::uint64_t ownerStamp = ~std::uint64_t{0};
    std::uint64_t placedStamp = 0;
    // The pose and scale it was last placed with.
    Vector3 placedPosition{0.0f};
    Quaternion placedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 placedScale{1.0f};
};

struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    // The collider of each child of the shape, by child index (null once it left).
    std::vector<ColliderEntry*> children;
    int layer = -1;
    bool dirty = true;
    // Only a body with a solid shape or a dynamic one is in Bullet's world: a
    // character's animated bone with its colliders off is kept out, with its
    // joints, until it gets a shape or turns dynamic.
    bool inWorld = false;
    // Depth in the hierarchy: parents write their pose back before children.
    int depth = 0;
    Vector3 builtScale{1.0f};
    // The velocity it had when the step began: contacts report how fast the sides met.
    btVector3 velocityBeforeStep{0.0f, 0.0f, 0.0f};
    // The transform's WorldChangeStamp and pose as Bullet last had them (pushed or read back).
    std::uint64_t writtenStamp = 0;
    Vector3 writtenPosition{0.0f};
    Quaternion writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct JointEntry {
    CharacterJoint* joint = nullptr;
    BodyEntry* own = nullptr;
    BodyEntry* connected = nullptr;
    std::unique_ptr<btConeTwistConstraint> constraint;
    bool dirty = true;
    // Whether the constraint is in Bullet's world: only while it can act.
    bool inWorld = false;
};

} // namespace engine
