#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSettings.h"

#include <gtest/gtest.h>

namespace physics_tests {
namespace {

using namespace engine;

using QueryTest = PhysicsFixture;

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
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
        Box(c.name, {c.nearFace + 0.5f, 0.0f, 0.0f}).GetComponent<Rigidbody>()->SetUseGravity(false);
    }
    FixedSteps(1);
    EXPECT_EQ(Names(Physics().OverlapSphere({0.0f, 0.0f, 0.0f}, 2.0f)),
              (std::vector<std::string>{"Inside", "Touching"}));
}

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
    auto settings = std::make_shared<PhysicsSettings>();
    settings->queriesHitTriggers = false;
    Physics().SetSettings(settings);
    EXPECT_EQ(Names(Physics().OverlapSphere({0.0f, 0.0f, 0.0f}, 1.0f)),
              (std::vector<std::string>{"Plain", "OtherLayer"}));
}

TEST_F(QueryTest, ARayHitsTheClosestColliderOfTheMask) {
    for (float x : {6.0f, 3.0f}) {
        SceneObject& wall = world->CreateObject("Wall" + std::to_string(static_cast<int>(x)));
        wall.GetTransform().SetPosition({x, 0.0f, 0.0f});
        wall.AddComponent<BoxCollider>();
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
    capsule.SetDirection(0);
    capsule.SetEnabled(false);
    EXPECT_TRUE(Physics().OverlapSphere({0.0f, 0.0f, 0.0f}, 0.1f).empty());
    capsule.SetEnabled(true);
    EXPECT_EQ(Physics().OverlapSphere({0.9f, 0.0f, 0.0f}, 0.05f).size(), 1u);
    EXPECT_TRUE(Physics().OverlapSphere({0.0f, 1.0f, 0.0f}, 0.05f).empty());
}

} // namespace
} // namespace physics_tests
