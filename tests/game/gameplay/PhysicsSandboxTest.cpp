#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/GameModules.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

using PhysicsSandboxTest = testing_support::WorldFixture;

// Plays the physics sandbox for `frames` frames in a fresh world and returns every object's pose by name.
std::map<std::string, std::vector<float>> PlaySandbox(int frames) {
    AssetDatabase assets(LODESTONE_ASSETS_DIR);
    Random::Seed(7);
    World world(GameModules());
    PhysicsSystem::Of(world).SetSettings(assets.Load<PhysicsSettings>("settings/Physics.json"));
    assets.ServeScenes(world);
    world.LoadSceneNow("sandbox/physics");
    for (int i = 0; i < frames; ++i) {
        world.Step(1.0f / 60.0f);
    }
    std::map<std::string, std::vector<float>> poses;
    for (const Transform* transform : world.FindObjectsOfType<Transform>()) {
        const Vector3 p = transform->Position();
        const Quaternion q = transform->Rotation();
        std::vector<float>& pose = poses[transform->GetSceneObject().Path()];
        pose.insert(pose.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return poses;
}

TEST_F(PhysicsSandboxTest, AFixedSeedRunGivesTheSamePosesTwice) {
    const auto first = PlaySandbox(240);
    EXPECT_EQ(first, PlaySandbox(240));

    // What the scene shows: the stack stands, the ragdoll has fallen (from
    // 1.75 m) and lies above the floor, the box on a layer that does not meet
    // the lower one has fallen through it.
    EXPECT_NEAR(first.at("Stack 5")[1], 5.5f, 0.05f);
    EXPECT_LT(first.at("Ragdoll/Armature/Hips/Spine/Chest/Neck/Head")[1], 1.2f);
    EXPECT_LT(first.at("Ragdoll/Armature/Hips")[1], 1.0f);
    EXPECT_GT(first.at("Ragdoll/Armature/Hips")[1], 0.05f);
    EXPECT_NEAR(first.at("Apart Upper")[1], 0.5f, 0.05f);
    EXPECT_NEAR(first.at("Apart Lower")[1], 0.5f, 0.05f);
    EXPECT_EQ(log.Count("Gate: trigger enter Falling Box"), 2);
}

} // namespace
