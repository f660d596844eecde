#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/Math.h"
#include "engine/core/RegistrationList.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsSettings.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;
class btRigidBody;

namespace engine {

class CharacterJoint;
class Collider;
class Rigidbody;
class World;
struct BodyEntry;
struct ColliderEntry;
struct JointEntry;

// Whether a query reports trigger colliders.
enum class QueryTriggers { UseSettings, Ignore, Collide };

// Says whether a query keeps a collider; it must not change the physics world.
using ColliderFilter = std::function<bool(const Collider&)>;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    // Metres from the ray's origin.
    float distance = 0.0f;
};

// One Bullet dynamics world per World. Each fixed step: pending changes of
// colliders, bodies, layers and joints are applied; the transforms that code
// moved since Bullet last had them (their world change stamps say which) are
// pushed into Bullet, so a standing body costs nothing; Bullet steps once; dynamic bodies
// write their pose back; then the contact and trigger hooks of that step
// run. Bullet's world holds only what can touch or move: bodies with a solid
// shape or dynamic ones, joints with a dynamic body, and no pair of two
// static objects. Everything is kept in the order components joined, so the same
// content and inputs give the same poses and the same hook order.
class PhysicsSystem : public WorldSystem {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    static PhysicsSystem& Of(World& world);
    static PhysicsSystem& Current();

    // The layer matrix, gravity and sleep thresholds (default settings until set).
    const PhysicsSettings& Settings() const { return *settings; }
    void SetSettings(AssetRef<PhysicsSettings> value);

    void FixedStep(float seconds) override;

    // Colliders whose shapes really overlap the sphere (touching counts), on
    // layers in `layerMask` and accepted by `filter` (when given), in the order
    // they joined physics. The filter runs before the shape test, so a query
    // that wants a few colliders among many stays cheap. The result is the
    // system's own buffer: valid until the next query, so copy it to keep it.
    std::span<Collider* const> OverlapSphere(const Vector3& center, float radius,
                                             std::uint32_t layerMask = ~0u,
                                             QueryTriggers triggers = QueryTriggers::UseSettings,
                                             const ColliderFilter& filter = {});
    // The closest collider along the ray within `maxDistance` metres.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                      std::uint32_t layerMask = ~0u,
                                      QueryTriggers triggers = QueryTriggers::UseSettings);

    // The Bullet world, for tools and benchmarks; do not add objects to it.
    btDiscreteDynamicsWorld& BulletWorld() { return *dynamicsWorld; }

    // Called by the components as they join and leave, and when their shape
    // or settings change.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void MarkChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddJoint(CharacterJoint& joint);
    void RemoveJoint(CharacterJoint& joint);
    void MarkChanged(CharacterJoint& joint);
    // Pushes a body's mass, damping, gravity, kinematic flag and freezing into Bullet.
    void Refresh(Rigidbody& body);
    static Rigidbody* BodyOf(const Collider& collider);

private:
    void ApplyChanges();
    void ApplyPendingChanges();
    void FindOwners();
    void RebuildBody(BodyEntry& body);
    void RebuildOwnObject(ColliderEntry& entry);
    void RebuildJoint(JointEntry& joint);
    void ReAdd(BodyEntry& body);
    // Puts into Bullet's world the joints that can act and takes out the rest.
    void HoldJoints();
    // The bodies in Bullet's world, in the order of `bodies`.
    std::span<BodyEntry* const> SteppedBodies();
    void PushTransforms();
    void PullTransforms();
    // Continuous collision for bodies that ask for it whose shape Bullet
    // does not sweep itself (it sweeps only convex shapes, and a body's shape
    // is a compound as soon as a collider sits off its origin): a body that
    // moved through something solid in the step is put back where it first
    // touched it, keeping its velocity, so the next step's contact stops it.
    void NoteFastBodies(float seconds);
    void PullBackFastBodies();
    void PlaceOwnObject(ColliderEntry& entry);
    struct SphereQuery;
    // Adds to the query the colliders of `object` that the sphere touches.
    void SphereHits(const btCollisionObject& object, SphereQuery& query) const;
    // The same, through Bullet's contact algorithms, for shapes the quick tests do not know.
    void BulletSphereHits(const btCollisionObject& object, SphereQuery& query) const;
    // Takes an object that leaves the Bullet world off its layer's list.
    void LeaveLayer(const btCollisionObject& object);
    bool QueryAccepts(const btCollisionObject& object, std::uint32_t layerMask, QueryTriggers triggers) const;
    ColliderEntry* EntryAt(const btCollisionObject& object, int childIndex) const;
    void ApplyBodySettings(BodyEntry& body);

    World& world;
    AssetRef<PhysicsSettings> settings;
    std::unique_ptr<btOverlapFilterCallback> pairFilter;
    std::unique_ptr<btCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamicsWorld;

    // The enabled components, each holding its record. Colliders and joints
    // in joining order; bodies sorted by their depth in the hierarchy (stable,
    // so in joining order at each depth until one moves between depths).
    RegistrationList<Collider> colliders;
    RegistrationList<Rigidbody> bodies;
    RegistrationList<CharacterJoint> joints;
    // The bodies in Bullet's world, the only ones a step pushes, moves and reads back; remade
    // after a body joined or left Bullet's world or the bodies were sorted again.
    std::vector<BodyEntry*> stepped;
    bool steppedStale = false;
    // A body joined or left since the colliders last looked for the body they move with.
    bool ownersStale = false;
    // A body joined since the bodies were last sorted, and the hierarchy they were sorted in.
    bool bodiesJoined = false;
    std::uint64_t sortedHierarchy = 0;
    // The Bullet objects in the world by the layer they joined with.
    std::array<std::vector<const btCollisionObject*>, 32> layerObjects;
    std::uint64_t nextSequence = 1;
    // The last sphere query's finds and result, kept so that queries allocate nothing.
    std::vector<ColliderEntry*> queryFound;
    std::vector<Collider*> queryResult;
    bool changesPending = false;
    // A body joined or left Bullet's world, or turned kinematic or dynamic, since the joints were held.
    bool jointsStale = false;
    // A body moving fast in this step: its origin and its shape's centre before the step.
    struct FastBody {
        btRigidBody* body = nullptr;
        Vector3 origin{0.0f};
        Vector3 centre{0.0f};
    };
    std::vector<FastBody> fastBodies;
    ContactTracker contacts;
    friend class ContactTracker;
};

} // namespace engine
