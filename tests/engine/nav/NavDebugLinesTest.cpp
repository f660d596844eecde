/*
 * Reads the debug lines of a world and picks out one kind by its colour, since polygons and agent
 * paths arrive in the same list. The tests check an empty world, polygon edges against the known
 * floor and wall, and the path of a walking agent.
 */
#include "engine/nav/NavDebugLines.h"
#include "tests/engine/nav/NavFixture.h"

#include <gtest/gtest.h>

namespace nav_tests {
namespace {

using engine::DebugLine;

std::vector<DebugLine> LinesOf(engine::World& world, const engine::Color& color) {
    std::vector<DebugLine> all;
    engine::AddNavDebugLines(world, all);
    // Colours are compared exactly, so this works while each kind of line is drawn in its
    // unmodified constant.
    std::erase_if(all, [&](const DebugLine& line) { return !(line.color == color); });
    return all;
}

class NavDebugLinesTest : public NavFixture {};

TEST_F(NavDebugLinesTest, NothingIsDrawnWithoutAMesh) {
    EXPECT_TRUE(LinesOf(*world, engine::NavDebugColors::Polygon).empty());
}

// The polygons lie on the floor around the wall and on the wall's top, never up its sides.
TEST_F(NavDebugLinesTest, PolygonEdgesLieOnWalkableSurfaces) {
    AddFloor(true);
    const std::vector<DebugLine> edges = LinesOf(*world, engine::NavDebugColors::Polygon);
    ASSERT_FALSE(edges.empty());
    for (const DebugLine& edge : edges) {
        for (const engine::Vector3& end : {edge.from, edge.to}) {
            EXPECT_LE(std::abs(end.x), 10.0f);
            EXPECT_LE(std::abs(end.z), 10.0f);
            // The wall's half sizes are 1 m and 3 m. Widening them by 0.1 m for the top and
            // narrowing them by 0.1 m for the floor lets a point on the outline count as either. A
            // point at (0, 0, 0), inside the wall, is neither and fails.
            const bool overWall = std::abs(end.x) < 1.1f && std::abs(end.z) < 3.1f;
            const bool onFloor = std::abs(end.y) < 0.5f && !(std::abs(end.x) < 0.9f && std::abs(end.z) < 2.9f);
            const bool onWallTop = overWall && std::abs(end.y - 2.0f) < 0.5f;
            EXPECT_TRUE(onFloor || onWallTop) << end.x << ", " << end.y << ", " << end.z;
        }
    }
}

// The path starts at the agent and goes round the wall, not through it.
TEST_F(NavDebugLinesTest, AnAgentsPathStartsAtItAndGoesRoundTheWall) {
    AddFloor(true);
    engine::NavMeshAgent& agent = Agent("Walker", {-5.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({5.0f, 0.0f, 0.0f}));
    StepSeconds(0.1f);
    const std::vector<DebugLine> path = LinesOf(*world, engine::NavDebugColors::Path);
    ASSERT_FALSE(path.empty());
    // The agent has already walked for 0.1 s, so the line is compared with where it stands now,
    // not where it was placed.
    EXPECT_NEAR(glm::distance(path.front().from, agent.GetTransform().Position()), 0.0f, 0.1f);
    EXPECT_GT(std::abs(path.front().to.z), 2.9f) << "the first corner is at the wall's end";
}

} // namespace
} // namespace nav_tests
