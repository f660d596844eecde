/*
 * Projects world lines to pixels through a camera with easily computed numbers and checks both
 * ends, including lines that pass behind the viewer. The result is empty when no part of the line
 * is in view.
 */
#include "engine/core/DebugLines.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

using engine::DebugLine;
using engine::Vector2;
using engine::Vector3;

// A camera at the origin looking along +z (w is the depth), 90 degrees high.
const engine::Matrix4 camera = glm::perspectiveLH_NO(glm::radians(90.0f), 2.0f, 0.1f, 100.0f);
// Twice as wide as high, like the camera's aspect ratio. At depth 5 the view reaches 5 up and 10
// sideways, so (10, 5, 5) lands in the top right corner.
const Vector2 screen{800.0f, 400.0f};

TEST(DebugLinesTest, PointsInViewLandOnTheScreenWithYDown) {
    const auto ends =
        engine::ProjectToScreen(camera, DebugLine{{0.0f, 0.0f, 5.0f}, {10.0f, 5.0f, 5.0f}}, screen);
    ASSERT_TRUE(ends);
    EXPECT_NEAR(ends->first.x, 400.0f, 1e-3f);
    EXPECT_NEAR(ends->first.y, 200.0f, 1e-3f);
    EXPECT_NEAR(ends->second.x, 800.0f, 1e-3f) << "the right edge of the view";
    EXPECT_NEAR(ends->second.y, 0.0f, 1e-3f) << "the top edge of the view";
}

TEST(DebugLinesTest, ALinePassingBehindTheCameraIsCutWhereItLeavesTheView) {
    EXPECT_FALSE(
        engine::ProjectToScreen(camera, DebugLine{{0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, -5.0f}}, screen));
    const auto ends =
        engine::ProjectToScreen(camera, DebugLine{{1.0f, 0.0f, -2.0f}, {1.0f, 0.0f, 2.0f}}, screen);
    ASSERT_TRUE(ends);
    // At depth 2 the half width is 4, so x = 1 lies a quarter of the way out: 400 + 100 = 500.
    EXPECT_NEAR(ends->second.x, 400.0f + 400.0f * 0.5f / 2.0f, 1e-2f) << "the end in view is exact";
    EXPECT_TRUE(std::isfinite(ends->first.x) && std::isfinite(ends->first.y));
    EXPECT_GT(ends->first.x, ends->second.x) << "the cut end lies on the line's side of the view";
}

} // namespace
