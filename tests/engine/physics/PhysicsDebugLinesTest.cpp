/*
 * Checks the outlines that physics hands out for debugging, by stepping a small scene and
 * measuring the lines it gets back. Each test places bodies with the fixture, runs fixed steps,
 * then asks for the lines of one colour, so the colour decides which collider or body is being
 * measured.
 */
#include "engine/physics/PhysicsDebugLines.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

namespace physics_tests {
namespace {

using engine::DebugLine;
using engine::Vector3;

class PhysicsDebugLinesTest : public PhysicsFixture {
protected:
    // Gathers the lines of the whole world and drops those of another colour, so shapes that share
    // a colour come back mixed in one list.
    std::vector<DebugLine> LinesOf(const engine::Color& color) {
        std::vector<DebugLine> all;
        engine::AddPhysicsDebugLines(*world, all);
        std::erase_if(all, [&](const DebugLine& line) { return !(line.color == color); });
        return all;
    }
};

// Every end of a box's outline is one of its corners, where its collider is now.
TEST_F(PhysicsDebugLinesTest, ABoxIsOutlinedAtItsCornersWhereverItMoved) {
    engine::SceneObject& box = Box("Box", {3.0f, 1.0f, -2.0f}, 2.0f);
    box.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    FixedSteps(1);
    box.GetTransform().SetPosition({-4.0f, 2.0f, 5.0f});
    FixedSteps(1);
    const std::vector<DebugLine> lines = LinesOf(engine::PhysicsDebugColors::Kinematic);
    ASSERT_EQ(lines.size(), 12u);
    for (const DebugLine& line : lines) {
        for (const Vector3& end : {line.from, line.to}) {
            // A 2 m box has its corners 1 m from the centre on each axis: around x = -4 an end
            // lies at -5 or -3, and both give 1 here.
            EXPECT_NEAR(std::abs(end.x + 4.0f), 1.0f, 1e-4f);
            EXPECT_NEAR(std::abs(end.y - 2.0f), 1.0f, 1e-4f);
            EXPECT_NEAR(std::abs(end.z - 5.0f), 1.0f, 1e-4f);
        }
    }
}

TEST_F(PhysicsDebugLinesTest, TriggersStaticCollidersAndBodiesEachHaveTheirColour) {
    Floor();
    Box("Falling", {0.0f, 3.0f, 0.0f});
    engine::SceneObject& volume = world->CreateObject("Volume");
    volume.GetTransform().SetPosition({5.0f, 1.0f, 0.0f});
    auto& sphere = volume.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(1.5f);
    sphere.SetIsTrigger(true);
    FixedSteps(1);

    EXPECT_FALSE(LinesOf(engine::PhysicsDebugColors::Static).empty());
    // One box has twelve edges, so the falling box is the sole source of this colour.
    EXPECT_EQ(LinesOf(engine::PhysicsDebugColors::Awake).size(), 12u);
    const std::vector<DebugLine> trigger = LinesOf(engine::PhysicsDebugColors::Trigger);
    ASSERT_FALSE(trigger.empty());
    for (const DebugLine& line : trigger) {
        EXPECT_NEAR(glm::distance(line.from, Vector3(5.0f, 1.0f, 0.0f)), 1.5f, 1e-3f);
    }
}

} // namespace
} // namespace physics_tests
