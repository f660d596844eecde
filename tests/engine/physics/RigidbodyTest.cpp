/*
 * Checks how bodies move: falling, forces, frozen rotation, sleep, teleports, reparenting,
 * compounds and repeatability. Each test sets up its bodies, runs fixed steps and then reads
 * transforms or velocities. The expected numbers rest on a fixed step of 0.02 s, and gravity is
 * turned off where it would disturb the result.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/PhysicsSettings.h"

#include <gtest/gtest.h>

namespace physics_tests {
namespace {

using namespace engine;

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, ABoxFallsAndRestsOnTheFloor) {
    Floor();
    SceneObject& box = Box("Box", {0.0f, 3.0f, 0.0f});
    // 150 steps of 0.02 s make 3 s, ample for the 2.5 m fall and for settling.
    FixedSteps(150);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, AVelocityChangeIsExactlyTheVectorWhateverTheMassWhileAnImpulseIsNot) {
    for (float mass : {1.0f, 40.0f}) {
        SCOPED_TRACE(mass);
        auto& body = *Box("Box" + std::to_string(mass), {mass * 10.0f, 0.0f, 0.0f}, 1.0f, mass)
                          .GetComponent<Rigidbody>();
        body.SetUseGravity(false);
        FixedSteps(1);
        body.AddForce({0.0f, 2.0f, 0.0f}, ForceMode::VelocityChange);
        // Compared exactly, as scaling by the mass and back could round. No step runs after the
        // force, so the velocity must change at once. The impulse then adds 2 / 40 = 0.05 to the
        // heavy box and 2 to the light one.
        EXPECT_EQ(body.Velocity(), (Vector3{0.0f, 2.0f, 0.0f}));
        body.AddForce({0.0f, 2.0f, 0.0f}, ForceMode::Impulse);
        EXPECT_FLOAT_EQ(body.Velocity().y, 2.0f + 2.0f / mass);
    }
}

TEST_F(RigidbodyTest, AContinuousForceIsScaledByTheStepAndTheMass) {
    auto& body = *Box("Box", {0.0f, 0.0f, 0.0f}, 1.0f, 4.0f).GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    FixedSteps(1);
    body.AddForce({8.0f, 0.0f, 0.0f});
    FixedSteps(1);
    EXPECT_NEAR(body.Velocity().x, 8.0f / 4.0f * 0.02f, 1e-6f);
    // The force lasts one step only.
    FixedSteps(1);
    // A force that lingered would give 0.08.
    EXPECT_NEAR(body.Velocity().x, 0.04f, 1e-6f);
}

TEST_F(RigidbodyTest, FrozenRotationStaysFrozenUnderAGlancingHit) {
    SceneObject& target = Box("Target", {0.0f, 0.0f, 0.0f});
    auto& targetBody = *target.GetComponent<Rigidbody>();
    targetBody.SetUseGravity(false);
    targetBody.SetFreezeRotation(true);
    SceneObject& free = Box("Free", {0.0f, 0.0f, 10.0f});
    free.GetComponent<Rigidbody>()->SetUseGravity(false);
    // Both are hit off their centre by a fast box.
    for (float z : {0.0f, 10.0f}) {
        // The bullet spans y from 0.2 to 0.7 and strikes above the centre at 0, which turns an
        // unfrozen box. Free is the control: if it did not spin, the frozen box's zero would prove
        // nothing.
        auto& bullet =
            *Box("Bullet" + std::to_string(z), {-3.0f, 0.45f, z}, 0.5f, 5.0f).GetComponent<Rigidbody>();
        bullet.SetUseGravity(false);
        bullet.SetVelocity({20.0f, 0.0f, 0.0f});
    }
    FixedSteps(30);
    EXPECT_GT(target.GetTransform().Position().x, 0.1f);
    EXPECT_EQ(target.GetTransform().Rotation(), Math::Identity());
    EXPECT_EQ(targetBody.AngularVelocity(), Vector3{0.0f});
    EXPECT_GT(glm::length(free.GetComponent<Rigidbody>()->AngularVelocity()), 0.1f);
}

TEST_F(RigidbodyTest, AThrownBoxThatHasStoppedFallsAsleepWithinAFewTenthsOfASecond) {
    Floor();
    auto& body = *Box("Box", {0.0f, 0.5f, 0.0f}).GetComponent<Rigidbody>();
    body.SetVelocity({4.0f, 2.0f, 0.0f});
    int stoppedAt = -1;
    int sleptAt = -1;
    for (int step = 0; step < 400 && sleptAt < 0; ++step) {
        FixedSteps(1);
        // Keeps the first slow step and never resets it, so a brief slow moment earlier can only
        // widen the measured gap. It comes before the sleep check so that stopping and sleeping in
        // one step gives a gap of 0.
        if (stoppedAt < 0 && glm::length(body.Velocity()) < 0.05f &&
            glm::length(body.AngularVelocity()) < 0.05f) {
            stoppedAt = step;
        }
        if (body.IsSleeping()) {
            sleptAt = step;
        }
    }
    ASSERT_GE(stoppedAt, 0);
    ASSERT_GE(sleptAt, 0);
    // 0.4 s is 20 steps.
    EXPECT_LE((sleptAt - stoppedAt) * 0.02f, 0.4f);
    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformAndDynamicOnesAreTeleportedKeepingVelocity) {
    auto& kinematic = *Box("Kinematic", {0.0f, 5.0f, 0.0f}).GetComponent<Rigidbody>();
    kinematic.SetIsKinematic(true);
    auto& dynamic = *Box("Dynamic", {10.0f, 0.0f, 0.0f}).GetComponent<Rigidbody>();
    dynamic.SetUseGravity(false);
    dynamic.SetVelocity({1.0f, 0.0f, 0.0f});
    FixedSteps(5);
    EXPECT_EQ(kinematic.GetTransform().Position(), (Vector3{0.0f, 5.0f, 0.0f}));
    kinematic.GetTransform().SetPosition({2.0f, 5.0f, 0.0f});
    dynamic.GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
    FixedSteps(1);
    EXPECT_EQ(kinematic.GetTransform().Position(), (Vector3{2.0f, 5.0f, 0.0f}));
    // The step starts from the new place and adds 1 m/s * 0.02 s.
    EXPECT_NEAR(dynamic.GetTransform().Position().x, 20.02f, 1e-4f);
    EXPECT_NEAR(dynamic.Velocity().x, 1.0f, 1e-5f);
    // Switching back to dynamic lets it fall.
    kinematic.SetIsKinematic(false);
    FixedSteps(10);
    EXPECT_LT(kinematic.GetTransform().Position().y, 4.9f);
}

TEST_F(RigidbodyTest, ABodyReparentedDuringPlayKeepsItsWorldPose) {
    SceneObject& holder = world->CreateObject("Holder");
    holder.GetTransform().SetPosition({3.0f, 1.0f, 0.0f});
    holder.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    SceneObject& box = Box("Box", {0.0f, 2.0f, 0.0f});
    box.GetComponent<Rigidbody>()->SetUseGravity(false);
    FixedSteps(2);
    const Vector3 before = box.GetTransform().Position();
    // The local position becomes (0, 1, -3) under the turned holder, so taking local values for
    // world ones would move the box.
    box.GetTransform().SetParent(&holder.GetTransform());
    FixedSteps(2);
    EXPECT_NEAR(glm::length(box.GetTransform().Position() - before), 0.0f, 1e-5f);
}

TEST_F(RigidbodyTest, ACompoundOfChildCollidersMovesWithItsBody) {
    Floor();
    SceneObject& body = world->CreateObject("Body");
    body.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    body.AddComponent<Rigidbody>();
    SceneObject* feet[2];
    for (int i = 0; i < 2; ++i) {
        feet[i] = &world->CreateObject(i == 0 ? "Left" : "Right", &body.GetTransform());
        // A foot's bottom is 1 + 0.25 = 1.25 m below the body's origin, which is the height at
        // which the body rests.
        feet[i]->GetTransform().SetLocalPosition({i == 0 ? -1.0f : 1.0f, -1.0f, 0.0f});
        feet[i]->AddComponent<BoxCollider>().SetSize(Vector3{0.5f});
    }
    FixedSteps(150);
    // The body rests on its two feet, a metre above their bottoms.
    EXPECT_NEAR(body.GetTransform().Position().y, 1.25f, 0.03f);
    EXPECT_NEAR(feet[0]->GetTransform().Position().y, 0.25f, 0.03f);
    EXPECT_EQ(feet[1]->GetComponent<BoxCollider>()->AttachedRigidbody(), body.GetComponent<Rigidbody>());
    // The probe's lowest point is at y = 0.15, clear of the floor, so the foot is the only hit.
    const std::span<Collider* const> under = Physics().OverlapSphere({1.0f, 0.25f, 0.0f}, 0.1f);
    ASSERT_EQ(under.size(), 1u);
    EXPECT_EQ(under[0], feet[1]->GetComponent<BoxCollider>());
}

TEST_F(RigidbodyTest, TheSameContentGivesBitIdenticalPosesRunAfterRun) {
    auto run = [this] {
        // Each run replaces the world with a new one, so the box pointers hold only within that
        // run.
        world = std::make_unique<World>(Modules());
        Floor();
        std::vector<SceneObject*> boxes;
        for (int i = 0; i < 12; ++i) {
            // The boxes start 0.05 m apart in height and shifted sideways, so they land on each
            // other off centre and a small difference between runs can grow until it shows.
            boxes.push_back(
                &Box("Box" + std::to_string(i), {0.3f * (i % 3), 0.6f + 1.05f * i, 0.2f * (i % 2)}));
        }
        FixedSteps(200);
        std::vector<float> poses;
        for (SceneObject* box : boxes) {
            const Vector3 p = box->GetTransform().Position();
            const Quaternion q = box->GetTransform().Rotation();
            poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return poses;
    };
    const std::vector<float> first = run();
    EXPECT_EQ(first, run());
}

} // namespace
} // namespace physics_tests
