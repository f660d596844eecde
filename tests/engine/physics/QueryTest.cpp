/*
 * Checks sphere overlaps and ray casts against shapes whose surfaces lie a small, known distance
 * from the query. The tests place colliders, run a fixed step where one is wanted, then query
 * PhysicsSystem and compare the names of the objects hit. BulletTouches puts the same probe to
 * Bullet's own world as a second opinion on the edge cases. Other tests cover layer masks, trigger
 * settings, a predicate, and colliders that change between queries.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <functional>
#include <gtest/gtest.h>

namespace physics_tests {
namespace {

using namespace engine;

using QueryTest = PhysicsFixture;

// Keeps the order and any duplicates of the result, so the comparisons also pin down the order in
// which an overlap lists its hits.
std::vector<std::string> Names(std::span<Collider* const> colliders) {
    std::vector<std::string> names;
    for (const Collider* collider : colliders) {
        names.push_back(collider->GetSceneObject().Name());
    }
    return names;
}

TEST_F(QueryTest, ASphereOverlapFindsTouchingShapesAndLeavesOutNearMisses) {
    // A sphere of radius 2 at the origin; unit boxes whose near face is at these distances.
    struct Case {
        const char* name;
        float nearFace;
    };
    const Case cases[] = {{"Inside", 0.5f}, {"Touching", 1.98f}, {"JustOutside", 2.02f}, {"Far", 3.0f}};
    for (const Case& c : cases) {
        // A unit box reaches 0.5 m from its centre: Touching is centred at 2.48, so its face lies
        // 0.02 m within the sphere, and JustOutside at 2.52 misses by as much.
        Box(c.name, {c.nearFace + 0.5f, 0.0f, 0.0f}).GetComponent<Rigidbody>()->SetUseGravity(false);
    }
    FixedSteps(1);
    EXPECT_EQ(Names(Physics().OverlapSphere({0.0f, 0.0f, 0.0f}, 2.0f)),
              (std::vector<std::string>{"Inside", "Touching"}));
}

// Whether Bullet's own contact test finds a point at distance <= 0 between
// the sphere and anything in the world.
bool BulletTouches(btDiscreteDynamicsWorld& bullet, const Vector3& center, float radius) {
    // Bullet calls this for each contact point, so the flag gathers over all of them. The distance
    // is tested because a reported point may still have a gap.
    struct Callback : btCollisionWorld::ContactResultCallback {
        bool touched = false;
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            touched = touched || point.getDistance() <= 0.0f;
            return 0.0f;
        }
    };
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(
        btTransform(btQuaternion::getIdentity(), btVector3(center.x, center.y, center.z)));
    Callback callback;
    bullet.contactTest(&probe, callback);
    return callback.touched;
}

TEST_F(QueryTest, ASphereTouchesShapesAtTheirEdgesAsBulletsContactTestSays) {
    // Each case stands alone, 50 m from the next; probes of radius 0.1 m.
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> build;
        Vector3 probe;
        bool touches;
    };
    auto box = [](SceneObject& object) { object.AddComponent<BoxCollider>(); };
    // The margin also shortens the turned edge. With Bullet's default of 0.04 the core edge is at
    // 0.46 * 1.414 = 0.65; adding the margin and the 0.1 probe gives 0.79, between the probes at
    // 0.78 and 0.80. A sharp edge would reach 0.707 + 0.1 = 0.807 and touch both.
    auto turnedBox = [](SceneObject& object) {
        object.GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});
        object.AddComponent<BoxCollider>();
    };
    // The height includes the round caps, so the top is at 1.0 and the cap's centre at 0.75. The
    // rim probe at (0.25, 1.0) is 0.354 from that centre, just beyond 0.25 + 0.1 = 0.35, and
    // misses where a cylinder would be hit.
    auto capsule = [](SceneObject& object) {
        CapsuleCollider& shape = object.AddComponent<CapsuleCollider>();
        shape.SetRadius(0.25f);
        shape.SetHeight(2.0f);
    };
    auto tiltedCapsule = [capsule](SceneObject& object) {
        object.GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
        capsule(object);
    };
    auto sphere = [](SceneObject& object) { object.AddComponent<SphereCollider>().SetRadius(0.5f); };
    // A body whose box sits 1 m along its X axis, the body turned a quarter about Y.
    auto bodyWithOffsetBox = [](SceneObject& object) {
        // The turn carries local +X to world -Z, so the box's outer face is at z = -1.5, within
        // reach of the probe at -1.59. The other probe, at x = 1, sits where the box would be if
        // the turn were ignored.
        object.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        object.AddComponent<BoxCollider>().SetCenter({1.0f, 0.0f, 0.0f});
        object.AddComponent<Rigidbody>().SetIsKinematic(true);
    };
    auto offsetTrigger = [](SceneObject& object) {
        BoxCollider& shape = object.AddComponent<BoxCollider>();
        shape.SetCenter({0.0f, 1.0f, 0.0f});
        shape.SetIsTrigger(true);
    };
    auto triangle = [](SceneObject& object) {
        object.AddComponent<MeshCollider>().SetMesh(
            {{-1.0f, 0.0f, -1.0f}, {1.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 1.0f}}, {0, 1, 2});
    };
    const Case cases[] = {
        {"BoxFaceInside", box, {0.59f, 0.0f, 0.0f}, true},
        {"BoxFaceOutside", box, {0.61f, 0.0f, 0.0f}, false},
        // The margin rounds a box's corners: 0.05 m out along each axis misses.
        {"BoxCornerRounded", box, {0.55f, 0.55f, 0.55f}, false},
        {"BoxCornerInside", box, {0.53f, 0.53f, 0.53f}, true},
        {"BoxCentreInside", box, {0.1f, -0.2f, 0.3f}, true},
        {"TurnedBoxEdgeInside", turnedBox, {0.78f, 0.0f, 0.0f}, true},
        {"TurnedBoxEdgeOutside", turnedBox, {0.80f, 0.0f, 0.0f}, false},
        {"CapsuleSideInside", capsule, {0.34f, 0.3f, 0.0f}, true},
        {"CapsuleSideOutside", capsule, {0.36f, 0.3f, 0.0f}, false},
        {"CapsuleTopInside", capsule, {0.0f, 1.09f, 0.0f}, true},
        {"CapsuleTopOutside", capsule, {0.0f, 1.11f, 0.0f}, false},
        {"CapsuleRimOutside", capsule, {0.25f, 1.0f, 0.0f}, false},
        {"TiltedCapsuleEndInside", tiltedCapsule, {-1.09f, 0.0f, 0.0f}, true},
        {"TiltedCapsuleEndOutside", tiltedCapsule, {0.0f, 1.09f, 0.0f}, false},
        {"SphereInside", sphere, {0.0f, 0.59f, 0.0f}, true},
        {"SphereOutside", sphere, {0.0f, 0.61f, 0.0f}, false},
        {"BodyOffsetBoxInside", bodyWithOffsetBox, {0.0f, 0.0f, -1.59f}, true},
        {"BodyOffsetBoxOutside", bodyWithOffsetBox, {1.0f, 0.0f, 0.0f}, false},
        {"OffsetTriggerInside", offsetTrigger, {0.0f, 1.59f, 0.0f}, true},
        {"OffsetTriggerOutside", offsetTrigger, {0.0f, 0.39f, 0.0f}, false},
        {"MeshInside", triangle, {0.0f, 0.09f, 0.0f}, true},
        {"MeshOutside", triangle, {0.0f, 0.11f, 0.0f}, false},
    };
    std::vector<Vector3> origins;
    for (const Case& c : cases) {
        // The size is read before the push, so the origins run 0, 50, 100 and on to 1050. Floats
        // there are about 0.0001 m apart, far finer than the 0.01 m that decides a case.
        origins.push_back({50.0f * static_cast<float>(origins.size()), 0.0f, 0.0f});
        SceneObject& object = world->CreateObject(c.name);
        object.GetTransform().SetPosition(origins.back());
        c.build(object);
    }
    FixedSteps(1);
    for (std::size_t i = 0; i < origins.size(); ++i) {
        const Case& c = cases[i];
        const Vector3 center = origins[i] + c.probe;
        // Expecting exactly one name or none also catches a neighbour found by mistake.
        const std::vector<std::string> expected =
            c.touches ? std::vector<std::string>{c.name} : std::vector<std::string>{};
        EXPECT_EQ(Names(Physics().OverlapSphere(center, 0.1f)), expected) << c.name;
        EXPECT_EQ(BulletTouches(Physics().BulletWorld(), center, 0.1f), c.touches) << c.name;
    }
}

// All three spheres sit at the origin, so only the filters tell them apart. No step runs, so the
// queries must find colliders that were only just added.
TEST_F(QueryTest, OverlapsFollowTheLayerMaskAndTheTriggerSetting) {
    SceneObject& plain = world->CreateObject("Plain");
    plain.AddComponent<SphereCollider>();
    SceneObject& other = world->CreateObject("OtherLayer");
    other.SetLayer(6);
    other.AddComponent<SphereCollider>();
    SceneObject& trigger = world->CreateObject("Trigger");
    trigger.AddComponent<SphereCollider>().SetIsTrigger(true);

    EXPECT_EQ(Names(Physics().OverlapSphere({0.0f, 0.0f, 0.0f}, 1.0f)),
              (std::vector<std::string>{"Plain", "OtherLayer", "Trigger"}));
    EXPECT_EQ(Names(Physics().OverlapSphere({0.0f, 0.0f, 0.0f}, 1.0f, 1u << 6)),
              (std::vector<std::string>{"OtherLayer"}));
    EXPECT_EQ(Names(Physics().OverlapSphere({0.0f, 0.0f, 0.0f}, 1.0f, ~0u, QueryTriggers::Ignore)),
              (std::vector<std::string>{"Plain", "OtherLayer"}));
    auto notPlain = [](const Collider& collider) { return collider.GetSceneObject().Name() != "Plain"; };
    EXPECT_EQ(Names(Physics().OverlapSphere({0.0f, 0.0f, 0.0f}, 1.0f, ~0u, QueryTriggers::Collide, notPlain)),
              (std::vector<std::string>{"OtherLayer", "Trigger"}));
    // The query below leaves out the trigger argument, so these settings decide; the same call at
    // the start of the test did include the trigger.
    auto settings = std::make_shared<PhysicsSettings>();
    settings->queriesHitTriggers = false;
    Physics().SetSettings(settings);
    EXPECT_EQ(Names(Physics().OverlapSphere({0.0f, 0.0f, 0.0f}, 1.0f)),
              (std::vector<std::string>{"Plain", "OtherLayer"}));
}

TEST_F(QueryTest, AQueryOverASparseLayerFollowsObjectsThatChangeLayer) {
    // Many objects on the default layer, a few on layer 6: a query for layer 6 walks only those.
    for (int i = 0; i < 12; ++i) {
        world->CreateObject("Crowd" + std::to_string(i)).AddComponent<SphereCollider>();
    }
    SceneObject& near = world->CreateObject("Near");
    near.SetLayer(6);
    near.AddComponent<BoxCollider>();
    SceneObject& body = world->CreateObject("Body");
    body.SetLayer(6);
    // The centre lies beyond the 1 m query radius, so the body counts only because its surface
    // reaches in.
    body.GetTransform().SetPosition({0.0f, 0.0f, 1.2f});
    body.AddComponent<SphereCollider>();
    body.AddComponent<Rigidbody>().SetIsKinematic(true);
    SceneObject& far = world->CreateObject("Far");
    far.SetLayer(6);
    far.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    far.AddComponent<BoxCollider>();
    FixedSteps(1);
    EXPECT_EQ(Names(Physics().OverlapSphere({0.0f, 0.0f, 0.0f}, 1.0f, 1u << 6)),
              (std::vector<std::string>{"Near", "Body"}));
    // One collider stands alone and the other belongs to a body, so both kinds must leave layer 6
    // and join layer 7. Far stays on layer 6, but out of reach.
    near.SetLayer(7);
    body.SetLayer(7);
    FixedSteps(1);
    EXPECT_TRUE(Physics().OverlapSphere({0.0f, 0.0f, 0.0f}, 1.0f, 1u << 6).empty());
    EXPECT_EQ(Names(Physics().OverlapSphere({0.0f, 0.0f, 0.0f}, 1.0f, 1u << 7)),
              (std::vector<std::string>{"Near", "Body"}));
    near.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(Names(Physics().OverlapSphere({0.0f, 0.0f, 0.0f}, 1.0f, 1u << 7)),
              (std::vector<std::string>{"Body"}));
}

TEST_F(QueryTest, ARayHitsTheClosestColliderOfTheMask) {
    // The farther wall is made first, so returning the first match would give the wrong one.
    for (float x : {6.0f, 3.0f}) {
        SceneObject& wall = world->CreateObject("Wall" + std::to_string(static_cast<int>(x)));
        wall.GetTransform().SetPosition({x, 0.0f, 0.0f});
        wall.AddComponent<BoxCollider>();
        // Wall6 gets layer 1 and Wall3 layer 2, so the mask 1u << 1 lets the ray pass the nearer
        // wall. Wall3's face is at 3 - 0.5 = 2.5, so a ray of length 2 finds nothing.
        wall.SetLayer(x > 4.0f ? 1 : 2);
    }
    std::optional<RaycastHit> hit = Physics().Raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetSceneObject().Name(), "Wall3");
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
    hit = Physics().Raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 20.0f, 1u << 1);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetSceneObject().Name(), "Wall6");
    EXPECT_FALSE(Physics().Raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 2.0f));
}

TEST_F(QueryTest, ColliderChangesTakeEffectAtTheNextStepAndScaleWithTheTransform) {
    SceneObject& object = world->CreateObject("Capsule");
    object.GetTransform().SetLocalScale({1.0f, 2.0f, 1.0f});
    CapsuleCollider& capsule = object.AddComponent<CapsuleCollider>();
    capsule.SetHeight(2.0f);
    capsule.SetRadius(0.25f);
    // 2 m tall scaled by 2 along Y: the top is 2 m up.
    EXPECT_EQ(Physics().OverlapSphere({0.0f, 1.95f, 0.0f}, 0.1f).size(), 1u);
    EXPECT_TRUE(Physics().OverlapSphere({0.0f, 2.2f, 0.0f}, 0.1f).empty());
    // Direction 0 is the X axis, where the scale is 1, so the end is at 1 m: the probe at 0.9
    // hits, and the one at y = 1, which the upright capsule would have covered, misses. Set before
    // disabling, so enabling again must bring back the new shape.
    capsule.SetDirection(0);
    capsule.SetEnabled(false);
    EXPECT_TRUE(Physics().OverlapSphere({0.0f, 0.0f, 0.0f}, 0.1f).empty());
    capsule.SetEnabled(true);
    EXPECT_EQ(Physics().OverlapSphere({0.9f, 0.0f, 0.0f}, 0.05f).size(), 1u);
    EXPECT_TRUE(Physics().OverlapSphere({0.0f, 1.0f, 0.0f}, 0.05f).empty());
}

} // namespace
} // namespace physics_tests
