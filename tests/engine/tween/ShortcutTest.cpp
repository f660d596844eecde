/*
 * Runs the ready-made tweens for rotation, looking, paths, punches, shakes and plain values, and
 * compares the targets at chosen moments with values worked out by hand. Tests that look at a
 * moment under way mostly set a linear ease, so that elapsed time equals progress; where only the
 * end matters, the ease is left alone. Each Run continues from the previous one, so the times
 * within a test add up.
 */
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::Vector3;

class Shortcuts : public TweenFixture {};

// The yaw (Y Euler angle) of a transform in (-180, 180].
float Yaw(const engine::Transform& t) {
    const float y = t.EulerAngles().y;
    // Keeps readings to one range that can be compared: 315 becomes -45.
    return y > 180.0f ? y - 360.0f : y;
}

TEST_F(Shortcuts, RotateModesTakeTheirWay) {
    struct Case {
        engine::RotateMode mode;
        Vector3 end;
        float yawAtHalf;
        float yawAtEnd;
    };
    const std::vector<Case> cases{
        // Fast takes the short way to 270 (that is, -90).
        {engine::RotateMode::Fast, {0.0f, 270.0f, 0.0f}, -45.0f, -90.0f},
        // Beyond 360 runs through the literal angles: half of 450 is 225.
        {engine::RotateMode::FastBeyond360, {0.0f, 450.0f, 0.0f}, -135.0f, 90.0f},
        // The add modes turn by the angles from the start (30 degrees of yaw).
        {engine::RotateMode::WorldAxisAdd, {0.0f, 100.0f, 0.0f}, 80.0f, 130.0f},
        {engine::RotateMode::LocalAxisAdd, {0.0f, 100.0f, 0.0f}, 80.0f, 130.0f},
    };
    for (const Case& c : cases) {
        engine::Transform& target = MakeTransform();
        // Only the add modes keep this start: they pass 30 + 50 = 80 half way and end at 30 + 100
        // = 130.
        target.SetEulerAngles({0.0f, 30.0f, 0.0f});
        // The other two modes treat the angles as absolute, and their expected half-way yaws
        // assume a start at 0.
        if (c.mode == engine::RotateMode::Fast || c.mode == engine::RotateMode::FastBeyond360) {
            target.SetEulerAngles({0.0f, 0.0f, 0.0f});
        }
        engine::Tweens::Rotate(target, c.end, 1.0f, c.mode).SetEase(engine::Ease::Linear);
        Run(0.5f);
        // For FastBeyond360 the literal 225 degrees read back as 225 - 360 = -135, and the final
        // 450 as 90.
        EXPECT_NEAR(Yaw(target), c.yawAtHalf, 1e-2f) << static_cast<int>(c.mode);
        Run(0.5f);
        EXPECT_NEAR(Yaw(target), c.yawAtEnd, 1e-2f) << static_cast<int>(c.mode);
    }
}

TEST_F(Shortcuts, LocalAxisAddTurnsAboutTheTargetsOwnAxes) {
    engine::Transform& world = MakeTransform("World");
    engine::Transform& local = MakeTransform("Local");
    // Both pitched down 90 degrees: their own up axis is the world's forward.
    world.SetEulerAngles({90.0f, 0.0f, 0.0f});
    local.SetEulerAngles({90.0f, 0.0f, 0.0f});
    engine::Tweens::Rotate(world, {0.0f, 90.0f, 0.0f}, 0.5f, engine::RotateMode::WorldAxisAdd);
    engine::Tweens::Rotate(local, {0.0f, 90.0f, 0.0f}, 0.5f, engine::RotateMode::LocalAxisAdd);
    Run(0.5f);
    const Vector3 worldForward = world.Forward();
    const Vector3 localForward = local.Forward();
    // About world up the forward (pointing down) stays down; about its own up
    // (now horizontal) it swings out to the side.
    EXPECT_NEAR(worldForward.y, -1.0f, 1e-4f);
    EXPECT_NEAR(localForward.y, 0.0f, 1e-4f);
    // Either side will do, as the test is about the axis and not the direction of the turn.
    EXPECT_NEAR(std::abs(localForward.x), 1.0f, 1e-4f);
}

TEST_F(Shortcuts, LookAtTurnsTowardsThePointWithinItsConstraint) {
    engine::Transform& free = MakeTransform("Free");
    engine::Transform& yawOnly = MakeTransform("YawOnly");
    // The point lies 45 degrees above the horizon, so a free turn and one about Y alone must end
    // differently.
    const Vector3 point{10.0f, 10.0f, 0.0f};
    engine::Tweens::LookAt(free, point, 0.5f);
    engine::Tweens::LookAt(yawOnly, point, 0.5f, engine::AxisConstraint::Y);
    Run(0.5f);
    EXPECT_NEAR(glm::dot(free.Forward(), glm::normalize(point)), 1.0f, 1e-4f);
    // The constraint drops the height of the point, which leaves a level forward along x.
    EXPECT_NEAR(yawOnly.Forward().y, 0.0f, 1e-4f);
    EXPECT_NEAR(yawOnly.Forward().x, 1.0f, 1e-4f);
}

TEST_F(Shortcuts, PathsPassTheirWaypointsAtAnEvenPace) {
    engine::Transform& target = MakeTransform();
    // The path starts at the target's own position, so its two legs measure 2 + 2 = 4 units. A
    // quarter of the time covers 1 unit, to (1, 0, 0), and three quarters cover 3, which is 1 unit
    // into the second leg.
    engine::Tweens::Path(target, {{2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 2.0f}}, 1.0f, engine::PathType::Linear,
                         engine::PathMode::Full3D)
        .SetEase(engine::Ease::Linear);
    Run(0.25f);
    EXPECT_NEAR(glm::length(target.Position() - Vector3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
    // Full3D also turns the target along the leg it is on: first x, then z.
    EXPECT_NEAR(target.Forward().x, 1.0f, 1e-3f);
    Run(0.5f);
    EXPECT_NEAR(glm::length(target.Position() - Vector3(2.0f, 0.0f, 1.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(target.Forward().z, 1.0f, 1e-3f);

    // Curves pass through every waypoint too and end on the last one.
    for (const auto type : {engine::PathType::CatmullRom, engine::PathType::CubicBezier}) {
        engine::Transform& curved = MakeTransform();
        engine::Tweens::Path(curved, {{1.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 0.0f}, {3.0f, 0.0f, 0.0f}}, 1.0f, type,
                             engine::PathMode::Ignore, 20);
        Run(1.0f);
        EXPECT_NEAR(glm::length(curved.Position() - Vector3(3.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
        // With PathMode::Ignore the rotation is left alone, so the target still faces its initial
        // forward.
        EXPECT_NEAR(glm::length(curved.Forward() - engine::Math::Forward()), 0.0f, 1e-6f);
    }
}

TEST_F(Shortcuts, PunchesAndShakesReturnToWhereTheyBegan) {
    // Shakes draw random numbers, and a fixed seed makes each run of the test repeat the same
    // ones.
    engine::Random::Seed(7);
    engine::Transform& target = MakeTransform();
    target.SetLocalPosition({1.0f, 2.0f, 3.0f});
    target.SetLocalScale({2.0f, 2.0f, 2.0f});
    // Five swings in one second last 0.2 seconds each, so their peaks fall at 0.1, 0.3 and so on.
    // The linear ease keeps them at those times.
    engine::Tweens::PunchPosition(target, {0.0f, 1.0f, 0.0f}, 1.0f, 5, 0.5f).SetEase(engine::Ease::Linear);
    engine::Tweens::ShakeScale(target, 1.0f, {0.5f, 0.5f, 0.5f}, 10, 90.0f, true);
    Run(0.1f);
    // Half way into the first of five swings, up: sin(pi/2) * (1 - 0.1).
    EXPECT_NEAR(target.LocalPosition().y, 2.0f + 0.9f, 1e-3f);
    // The size of the shake at this moment depends on the random numbers, so it is only required
    // to have moved.
    EXPECT_GT(glm::length(target.LocalScale() - Vector3(2.0f)), 0.0f);
    Run(0.2f);
    // In the backward swing the elasticity halves the reach: -0.5 * (1 - 0.3).
    EXPECT_NEAR(target.LocalPosition().y, 2.0f - 0.5f * 0.7f, 1e-3f);
    // Both tweens reach their full second here and must leave no offset behind.
    Run(0.7f);
    EXPECT_NEAR(glm::length(target.LocalPosition() - Vector3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(target.LocalScale() - Vector3(2.0f)), 0.0f, 1e-4f);
}

TEST_F(Shortcuts, ValueKindsInterpolateAndSnap) {
    int count = 0;
    engine::Color color{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color faded{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Transform& snapped = MakeTransform();
    engine::Transform& stretched = MakeTransform();
    engine::Tweens::To([&] { return count; }, [&](const int& v) { count = v; }, 1500, 1.0f)
        .SetEase(engine::Ease::Linear);
    engine::Tweens::ToColor([&] { return color; }, [&](const engine::Color& c) { color = c; },
                            {0.0f, 0.0f, 1.0f, 0.0f}, 1.0f)
        .SetEase(engine::Ease::Linear);
    engine::Tweens::ToAlpha([&] { return faded; }, [&](const engine::Color& c) { faded = c; }, 0.5f, 1.0f)
        .SetEase(engine::Ease::Linear);
    engine::Tweens::Move(snapped, {10.0f, 0.0f, 0.0f}, 1.0f, true).SetEase(engine::Ease::Linear);
    engine::Tweens::ScaleY(stretched, 3.0f, 1.0f).SetEase(engine::Ease::Linear);
    Run(0.25f);
    // A quarter of 1500 is 375, delivered through the setter as a whole number.
    EXPECT_EQ(count, 375);
    EXPECT_NEAR(color.r, 0.75f, 1e-4f);
    EXPECT_NEAR(color.b, 0.25f, 1e-4f);
    EXPECT_NEAR(color.a, 0.75f, 1e-4f);
    // A quarter of the way from 1 to 0.5 is 0.875, and the other channels keep their values.
    EXPECT_NEAR(faded.a, 0.875f, 1e-4f);
    EXPECT_FLOAT_EQ(faded.g, 1.0f);
    // The move is at 2.5, and snapping takes that half up to 3.
    EXPECT_FLOAT_EQ(snapped.Position().x, 3.0f);
    // The scale goes from 1 to 3, so a quarter of the way is 1.5, on the y axis alone.
    EXPECT_NEAR(stretched.LocalScale().y, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(stretched.LocalScale().x, 1.0f);
}

} // namespace
