/*
 * Asks the navigation system for paths directly, without an agent or any frames. An empty list
 * means that no path was found, and a found path holds its start, its turns and its goal in order.
 */
#include "tests/engine/nav/NavFixture.h"

#include <gtest/gtest.h>

namespace nav_tests {
namespace {

class NavPathTest : public NavFixture {};

TEST_F(NavPathTest, APathGoesRoundTheWallAndEndsAtTheGoal) {
    AddFloor(true);
    const std::vector<engine::Vector3> path = Navigation().FindPath({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f});
    ASSERT_GE(path.size(), 3u) << "start, a turn at the wall's end, the goal";
    EXPECT_NEAR(path.front().x, -5.0f, 0.1f);
    EXPECT_NEAR(path.back().x, 5.0f, 0.1f);
    EXPECT_NEAR(path.back().z, 0.0f, 0.1f);
    // Skips the first and last points, which lie at z = 0 beside the wall's middle and would fail
    // the check.
    for (std::size_t corner = 1; corner + 1 < path.size(); ++corner) {
        EXPECT_GT(std::abs(path[corner].z), 2.9f) << "a turn beside the wall, not through it";
    }
}

TEST_F(NavPathTest, NoPathStartsOrEndsOffTheMesh) {
    EXPECT_TRUE(Navigation().FindPath({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f}).empty()) << "no mesh yet";
    AddFloor(false);
    // The floor ends at x = 10, so a point at 40 is far off the mesh.
    EXPECT_TRUE(Navigation().FindPath({0.0f, 0.0f, -5.0f}, {40.0f, 0.0f, 5.0f}).empty());
    EXPECT_TRUE(Navigation().FindPath({40.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f}).empty());
    EXPECT_EQ(Navigation().FindPath({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f}).size(), 2u) << "a straight walk";
}

} // namespace
} // namespace nav_tests
