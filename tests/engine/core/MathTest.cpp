#include "engine/core/Math.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

using namespace Math;

constexpr float Tolerance = 1e-4f;

// Rotations are equal when they turn vectors alike (so q and -q count as one);
// two axes pin a rotation down, and distances between their images are in radians.
bool SameRotation(const Quaternion& a, const Quaternion& b) {
    return glm::distance(a * Forward(), b * Forward()) < Tolerance &&
           glm::distance(a * Up(), b * Up()) < Tolerance;
}

float AngularDifference(float a, float b) {
    return std::abs(std::remainder(a - b, 360.0f));
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = Tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Single-axis rotations written out by hand for the left-handed, Y-up, +Z-forward
// frame, so the check does not lean on the code under test.
Vector3 TurnAboutX(const Vector3& v, float degrees) {
    const float c = std::cos(glm::radians(degrees));
    const float s = std::sin(glm::radians(degrees));
    return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}
Vector3 TurnAboutY(const Vector3& v, float degrees) {
    const float c = std::cos(glm::radians(degrees));
    const float s = std::sin(glm::radians(degrees));
    return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}
Vector3 TurnAboutZ(const Vector3& v, float degrees) {
    const float c = std::cos(glm::radians(degrees));
    const float s = std::sin(glm::radians(degrees));
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

TEST(MathFromEuler, TurnsAxesTheGameWay) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Forward(), Right()},     // yaw right
        {{90, 0, 0}, Forward(), {0, -1, 0}},  // positive pitch looks down
        {{0, 0, 90}, Right(), Up()},          // roll
        {{90, 90, 0}, Forward(), {0, -1, 0}}, // X before Y: pitched down, then yaw leaves it down
        {{0, 90, 90}, Up(), {0, 0, 1}},       // Z before Y: up rolls to -X, yaw takes -X to +Z
        {{90, 0, 90}, Right(), {0, 0, 1}},    // Z before X: right rolls to up, pitch takes up to +Z
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(FromEuler(c.euler) * c.input, c.expected);
    }
}

TEST(MathFromEuler, AppliesZThenXThenYInWorldAxes) {
    const std::vector<Vector3> angles = {{30, 45, 60}, {-20, 170, 5}, {80, -35, 200}, {135, 270, 315}};
    const std::vector<Vector3> probes = {Forward(), Up(), Right(), glm::normalize(Vector3(1, -2, 3))};
    for (const Vector3& e : angles) {
        for (const Vector3& v : probes) {
            const Vector3 expected = TurnAboutY(TurnAboutX(TurnAboutZ(v, e.z), e.x), e.y);
            ExpectNear(FromEuler(e) * v, expected);
        }
    }
}

TEST(MathToEuler, ReadsBackCanonicalAngles) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{45, 300, 180}, {45, 300, 180}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{0, 725, -370}, {0, 5, 350}},
        {{89, 10, 20}, {89, 10, 20}},
        {{275, 200, 100}, {275, 200, 100}},
        // On the poles Y and Z share an axis: the turn is reported as Y with Z at 0.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 10}, {90, 20, 0}},
        {{-90, 40, 20}, {270, 60, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.input.x << "," << c.input.y << "," << c.input.z);
        const Vector3 read = ToEuler(FromEuler(c.input));
        EXPECT_LT(AngularDifference(read.x, c.expected.x), 1e-2f);
        EXPECT_LT(AngularDifference(read.y, c.expected.y), 1e-2f);
        EXPECT_LT(AngularDifference(read.z, c.expected.z), 1e-2f);
    }
}

TEST(MathToEuler, RoundTripsEveryRotationWithinRange) {
    const float samples[] = {-1e-5f, 0,   0.001f,  45,  89.9999f, 90,       90.0001f,
                             135,    180, 269.99f, 270, 315,      359.9999f};
    for (float x : samples) {
        for (float y : samples) {
            for (float z : {-1e-5f, 0.0f, 30.0f, 90.0f, 200.0f}) {
                SCOPED_TRACE(testing::Message() << "euler " << x << "," << y << "," << z);
                const Quaternion q = FromEuler({x, y, z});
                const Vector3 read = ToEuler(q);
                for (float angle : {read.x, read.y, read.z}) {
                    EXPECT_GE(angle, 0.0f);
                    EXPECT_LT(angle, 360.0f);
                }
                EXPECT_TRUE(SameRotation(FromEuler(read), q));
            }
        }
    }
}

TEST(MathLookRotation, PointsForwardAndKeepsUpUpright) {
    struct Case {
        Vector3 forward;
        Vector3 up;
        Vector3 expectedRight;
        Vector3 expectedUp;
    };
    const Case cases[] = {
        {{1, 0, 0}, Up(), {0, 0, -1}, Up()},
        {{0, 0, -1}, Up(), {-1, 0, 0}, Up()},
        {{0, 0, 5}, {0, 1, 1}, Right(), Up()},                         // up hint is only a hint
        {{0, -1, 1}, Up(), Right(), glm::normalize(Vector3(0, 1, 1))}, // looking down 45 degrees
        {{1, 0, 0}, {0, 0, 1}, Up(), {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "forward " << c.forward.x << "," << c.forward.y << "," << c.forward.z);
        const Quaternion q = LookRotation(c.forward, c.up);
        ExpectNear(q * Forward(), glm::normalize(c.forward));
        ExpectNear(q * Right(), c.expectedRight);
        ExpectNear(q * Up(), c.expectedUp);
    }
}

TEST(MathLookRotation, RebuildsARotationFromItsAxes) {
    for (const Vector3& e : {Vector3(30, 45, 60), Vector3(-70, 200, 10), Vector3(10, 0, 170)}) {
        const Quaternion q = FromEuler(e);
        EXPECT_TRUE(SameRotation(LookRotation(q * Forward(), q * Up()), q));
    }
}

TEST(MathLookRotation, DegenerateInputsStillGiveAValidRotation) {
    EXPECT_TRUE(SameRotation(LookRotation(Vector3(0.0f)), Identity()));
    // Forward along the up hint (or no hint at all): up must still be perpendicular to forward.
    for (const auto& [forward, up] :
         {std::pair{Up(), Up()}, std::pair{Vector3(0, -2, 0), Up()}, std::pair{Right(), Vector3(-3, 0, 0)},
          std::pair{Forward(), Vector3(0.0f)}}) {
        const Quaternion q = LookRotation(forward, up);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        ExpectNear(q * Forward(), glm::normalize(forward));
        EXPECT_NEAR(glm::dot(q * Up(), glm::normalize(forward)), 0.0f, 1e-5f);
    }
}

TEST(MathSlerp, TakesTheShorterArcAndClampsT) {
    const Quaternion from = Identity();
    // 200 degrees one way is 160 degrees the other; half of that is -80.
    const Quaternion to = AngleAxis(200.0f, Up());
    EXPECT_TRUE(SameRotation(Slerp(from, to, 0.5f), AngleAxis(-80.0f, Up())));
    // The same rotation written as its negation must give the same path.
    EXPECT_TRUE(SameRotation(Slerp(from, -AngleAxis(90.0f, Up()), 0.5f), AngleAxis(45.0f, Up())));
    EXPECT_TRUE(SameRotation(Slerp(from, to, -1.0f), from));
    EXPECT_TRUE(SameRotation(Slerp(from, to, 3.0f), to));
}

TEST(MathAngleAxis, NormalisesTheAxisAndTreatsZeroAsIdentity) {
    ExpectNear(AngleAxis(90.0f, {0, 5, 0}) * Forward(), Right());
    EXPECT_TRUE(SameRotation(AngleAxis(90.0f, Vector3(0.0f)), Identity()));
}

TEST(MathLerp, ClampsT) {
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    ExpectNear(Lerp(Vector3(0, 0, 0), Vector3(2, 4, 6), 0.5f), {1, 2, 3});
    ExpectNear(Lerp(Vector3(0, 0, 0), Vector3(2, 4, 6), 7.0f), {2, 4, 6});
}

TEST(MathMoveTowards, StepsAlongTheLineAndStopsExactlyOnTarget) {
    const Vector3 start(0, 0, 0);
    const Vector3 target(3, 4, 0);
    ExpectNear(MoveTowards(start, target, 2.0f), {1.2f, 1.6f, 0});
    EXPECT_EQ(MoveTowards(start, target, 5.0f), target);
    EXPECT_EQ(MoveTowards(start, target, 50.0f), target);
    EXPECT_EQ(MoveTowards(target, target, 1.0f), target);
    EXPECT_EQ(MoveTowards(target, target, 0.0f), target);

    Vector3 current = start;
    int steps = 0;
    while (current != target && steps < 100) {
        current = MoveTowards(current, target, 0.3f);
        EXPECT_GE(glm::dot(target - current, target - start), 0.0f) << "overshot at step " << steps;
        ++steps;
    }
    EXPECT_EQ(steps, 17);
}

TEST(MathApproximately, UsesSquaredDistanceThreshold) {
    EXPECT_TRUE(Approximately({1, 2, 3}, {1, 2, 3}));
    EXPECT_TRUE(Approximately({1, 2, 3}, {1, 2, 3.000009f}));
    EXPECT_FALSE(Approximately({1, 2, 3}, {1, 2, 3.00002f}));
}

TEST(MathAngle, MeasuresDegreesBetweenDirections) {
    struct Case {
        Vector3 from;
        Vector3 to;
        float expected;
    };
    const Case cases[] = {
        {Right(), Up(), 90.0f},
        {Right(), {3, 0, 0}, 0.0f},
        {Right(), {-2, 0, 0}, 180.0f},
        {{1, 1, 0}, Right(), 45.0f},
        {Right(), {0, 0, 0}, 0.0f},
        // Tiny angles must not vanish in the rounding of a cosine near 1.
        {Right(), {1, 1e-4f, 0}, 0.0057296f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Angle(c.from, c.to), c.expected, 1e-5f) << "expected " << c.expected;
    }
}

} // namespace
} // namespace engine
