#include "game/gameplay/BoxController.h"
#include "tests/game/gameplay/GameplayFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Boxes float (no gravity, kinematic unless a case needs physics) so that only this component moves them.
class BoxControllerTest : public gameplay_test::GameplayTest {
protected:
    BoxController& FloatingBox(Vector3 position, bool kinematic = true) {
        BoxController& box = MakeBox(position);
        Rigidbody& body = *box.GetComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetIsKinematic(kinematic);
        return box;
    }
    // Frames of 0.05 s, whose sums hit the tenths of the resting checks exactly in
    // binary (0.02 s frames drift past them by a few nanoseconds and land a frame late).
    void TwentiethFrames(int count) { StepFrames(count, 0.05f); }
};

TEST_F(BoxControllerTest, ACarriedBoxStopsExactlyOnAStillPointAndAnIdleOneStays) {
    BoxController& carried = FloatingBox({0.0f, 0.0f, 0.0f});
    BoxController& idle = FloatingBox({5.0f, 0.0f, 0.0f});
    Transform& point = Object("Point", nullptr, {0.0f, 2.0f, 0.0f}).GetTransform();
    Frames(1);
    EXPECT_EQ(carried.BoxCollider.Get(), carried.GetComponent<BoxCollider>());
    EXPECT_EQ(carried.Rigidbody.Get(), carried.GetComponent<Rigidbody>());
    carried.move = true;
    carried.moveTarget = &point;
    idle.moveTarget = &point;
    Frames(10);
    EXPECT_NEAR(carried.GetTransform().Position().y, 1.0f, 1e-4f) << "5 m/s over 0.2 s";
    Frames(20);
    EXPECT_EQ(carried.GetTransform().Position(), point.Position()) << "never past the point";
    Frames(5);
    EXPECT_EQ(carried.GetTransform().Position(), point.Position());
    EXPECT_EQ(idle.GetTransform().Position(), Vector3(5.0f, 0.0f, 0.0f));
    // The point moves with the player; the box follows it.
    point.SetPosition({0.0f, 2.0f, 0.5f});
    Frames(10);
    EXPECT_TRUE(Math::Approximately(carried.GetTransform().Position(), point.Position()));
}

TEST_F(BoxControllerTest, WaterDestroysABoxAndOtherContactsDoNothing) {
    BoxController& box = FloatingBox({0.0f, 0.0f, 0.0f});
    Frames(1);
    SceneObject& ground = Object("Ground");
    ground.SetTag("Ground");
    Touch(box, ground);
    EXPECT_FALSE(box.GetSceneObject().IsPendingDestroy());
    SceneObject& water = Object("Water");
    water.SetTag("Water");
    Touch(box, water);
    EXPECT_TRUE(box.GetSceneObject().IsPendingDestroy());
}

TEST_F(BoxControllerTest, AThrownBoxMovesToTheRestingLayerAtTheFirstCheckAfterItSleeps) {
    BoxController& resting = FloatingBox({0.0f, 0.0f, 0.0f}, false);
    BoxController& flying = FloatingBox({10.0f, 0.0f, 0.0f}, false);
    Frames(1);
    // Moving bodies stay awake; a still one would fall asleep by itself after 0.2 s.
    resting.Rigidbody->SetVelocity({0.0f, 0.0f, 1.0f});
    flying.Rigidbody->SetVelocity({0.0f, 0.0f, 1.0f});
    const double thrown = world->GetTime().Now();
    resting.StartRoutine(resting.LayerChange(), "LayerChange");
    flying.StartRoutine(flying.LayerChange(), "LayerChange");

    TwentiethFrames(7);
    EXPECT_EQ(resting.GetSceneObject().Layer(), 0) << "the checks up to 0.3 s found it awake";
    // At rest 0.35 s after the throw.
    resting.Rigidbody->SetVelocity(Vector3{0.0f});
    resting.Rigidbody->Sleep();
    ASSERT_TRUE(resting.Rigidbody->IsSleeping());
    TwentiethFrames(1);
    EXPECT_NEAR(world->GetTime().Now() - thrown, 0.4, 1e-6);
    EXPECT_EQ(resting.GetSceneObject().Layer(), 12) << "the check at 0.4 s";

    // The routine has ended: the layer is not set again.
    resting.GetSceneObject().SetLayer(0);
    TwentiethFrames(12);
    EXPECT_EQ(flying.GetSceneObject().Layer(), 0) << "a box that never rests keeps its layer";
    EXPECT_FALSE(flying.Rigidbody->IsSleeping());
}

} // namespace
