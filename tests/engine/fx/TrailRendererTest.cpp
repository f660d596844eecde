/*
 * Steps a trail component through whole frames and reads back its recorded points, their age and
 * the width and colour along its length. The fixture gives each test a fresh object with a
 * half-second lifetime and 0.1 m spacing. Points are recorded and dropped while frames run, so a
 * new position shows in the list after StepFrames and not before.
 */
#include "engine/fx/TrailRenderer.h"
#include "tests/engine/fx/FxFixture.h"

namespace fx_test {
namespace {

using engine::TrailRenderer;

class TrailTest : public FxTest {
protected:
    TrailTest() {
        trail.time = 0.5f;
        trail.minVertexDistance = 0.1f;
    }
    // Moves the object 1 m along x each frame for `frames` frames.
    void Move(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::Transform& transform = trail.GetTransform();
            transform.SetPosition(transform.Position() + engine::Vector3{1.0f, 0.0f, 0.0f});
            StepFrames(1);
        }
    }
    // This initialiser runs after the base fixture is built and before the constructor body, which
    // already writes through the reference.
    TrailRenderer& trail = world->CreateObject("Thrown").AddComponent<TrailRenderer>();
};

TEST_F(TrailTest, DropsPointsOlderThanItsTime) {
    Move(60);
    // Half a second of frames at 1/60 s is 30 points, plus the one just recorded.
    ASSERT_GE(trail.Points().size(), 30u);
    ASSERT_LE(trail.Points().size(), 31u);
    EXPECT_FLOAT_EQ(trail.Points().back().position.x, 60.0f);
    // Points lie 1 m apart, so 31 of them ending at 60 begin at 30; 29 leaves one frame of slack.
    EXPECT_GE(trail.Points().front().position.x, 29.0f);
    for (const TrailRenderer::Point& point : trail.Points()) {
        EXPECT_LE(trail.AgeFraction(point), 1.0f);
    }
}

TEST_F(TrailTest, RecordsOnlyAfterMovingTheMinimumDistance) {
    StepFrames(10);
    EXPECT_EQ(trail.Points().size(), 1u);
    trail.GetTransform().SetPosition({0.05f, 0.0f, 0.0f});
    StepFrames(1);
    EXPECT_EQ(trail.Points().size(), 1u);
    trail.GetTransform().SetPosition({0.15f, 0.0f, 0.0f});
    StepFrames(1);
    EXPECT_EQ(trail.Points().size(), 2u);
}

TEST_F(TrailTest, NotEmittingStillLetsOldPointsExpire) {
    Move(10);
    trail.emitting = false;
    Move(10);
    EXPECT_FLOAT_EQ(trail.Points().back().position.x, 10.0f);
    // With the 10 frames before, 40 frames or about 0.67 s have passed since the last point, more
    // than the 0.5 s lifetime.
    Move(30);
    EXPECT_TRUE(trail.Points().empty());
}

TEST_F(TrailTest, WidthAndColourRunFromHeadToTail) {
    trail.startWidth = 1.0f;
    trail.endWidth = 0.0f;
    trail.startColor = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
    trail.endColor = engine::Color{1.0f, 0.0f, 0.0f, 0.0f};
    // A quarter of the way from 1 to 0 is 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(trail.WidthAt(0.25f), 0.75f);
    EXPECT_FLOAT_EQ(trail.ColorAt(0.5f).a, 0.5f);
}

TEST_F(TrailTest, DisabledTrailsRecordNothing) {
    trail.SetEnabled(false);
    Move(5);
    EXPECT_TRUE(trail.Points().empty());
    trail.SetEnabled(true);
    Move(1);
    EXPECT_EQ(trail.Points().size(), 1u);
}

} // namespace
} // namespace fx_test
