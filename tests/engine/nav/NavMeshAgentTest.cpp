#include "tests/engine/nav/NavFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

#include <DetourCrowd.h>
#include <gtest/gtest.h>

namespace nav_tests {
namespace {

using namespace engine;

using NavMeshAgentTest = NavFixture;

bool InsideWall(const Vector3& p) {
    return std::abs(p.x) < 1.0f && std::abs(p.z) < 3.0f;
}

// The crowd's record of the agent standing where `agent` stands.
const dtCrowdAgent& CrowdRecordOf(dtCrowd& crowd, const NavMeshAgent& agent) {
    const Vector3 at = agent.GetTransform().Position();
    const dtCrowdAgent* nearest = nullptr;
    float best = 0.0f;
    for (int index = 0; index < crowd.getAgentCount(); ++index) {
        const dtCrowdAgent* record = crowd.getAgent(index);
        const float distance = glm::distance(Vector3(record->npos[0], record->npos[1], record->npos[2]), at);
        if (record->active && (nearest == nullptr || distance < best)) {
            nearest = record;
            best = distance;
        }
    }
    return *nearest;
}

bool Avoids(dtCrowd& crowd, const NavMeshAgent& agent) {
    return (CrowdRecordOf(crowd, agent).params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0;
}

TEST_F(NavMeshAgentTest, AnAgentWalksAroundAnObstacleAndStopsWithinItsStoppingDistance) {
    AddFloor(true);
    NavMeshAgent& agent = Agent("Walker", {-5.0f, 0.0f, 0.0f});
    agent.SetStoppingDistance(0.3f);
    ASSERT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({5.0f, 0.0f, 0.0f}));
    float widest = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        StepFrames(1);
        const Vector3 p = agent.GetTransform().Position();
        ASSERT_FALSE(InsideWall(p)) << "frame " << frame << " at " << p.x << ", " << p.z;
        widest = std::max(widest, std::abs(p.z));
    }
    const Vector3 end = agent.GetTransform().Position();
    EXPECT_LE(glm::length(Vector2(end.x - 5.0f, end.z)), 0.3f + 0.05f);
    // It went round the wall's end, more than 3 m to the side of the straight line.
    EXPECT_GT(widest, 3.0f);
    // Standing still after arriving.
    StepFrames(30);
    EXPECT_LT(glm::length(agent.GetTransform().Position() - end), 0.05f);
    // It faces the way it walked last (towards +x, more or less).
    EXPECT_GT(agent.GetTransform().Forward().x, 0.0f);
}

TEST_F(NavMeshAgentTest, ADisabledAgentLeavesTheCrowdAndStandsStill) {
    AddFloor(false);
    NavMeshAgent& agent = Agent("Walker", {-5.0f, 0.0f, 0.0f});
    agent.SetDestination({5.0f, 0.0f, 0.0f});
    StepFrames(30);
    const Vector3 stopped = agent.GetTransform().Position();
    EXPECT_GT(stopped.x, -4.5f);
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    StepFrames(60);
    EXPECT_EQ(agent.GetTransform().Position(), stopped);
    // Enabled again it picks up its destination from where it stands.
    agent.SetEnabled(true);
    StepFrames(300);
    EXPECT_NEAR(agent.GetTransform().Position().x, 5.0f, 0.1f);
}

TEST_F(NavMeshAgentTest, ADestinationSetEveryFrameToASlowTargetDoesNotSearchEveryFrame) {
    AddFloor(false);
    NavMeshAgent& agent = Agent("Chaser", {-8.0f, 0.0f, -8.0f});
    Vector3 target{8.0f, 0.0f, 8.0f};
    for (int frame = 0; frame < 240; ++frame) {
        target.x -= 0.01f;
        agent.SetDestination(target);
        StepFrames(1);
    }
    EXPECT_GE(agent.PathRequests(), 1);
    EXPECT_LE(agent.PathRequests(), 12);
    // Still it ends close to where the target went.
    StepFrames(240);
    EXPECT_LT(glm::distance(agent.GetTransform().Position(), target), 0.6f);
}

TEST_F(NavMeshAgentTest, AnAgentWithoutAMeshLogsOneWarningAndStands) {
    NavMeshAgent& agent = Agent("Lost", {1.0f, 0.0f, 1.0f});
    EXPECT_FALSE(agent.SetDestination({5.0f, 0.0f, 0.0f}));
    StepFrames(10);
    EXPECT_EQ(
        log.CountContaining(LogLevel::Warning, "Lost: the navigation agent is not on a navigation mesh"), 1);
    EXPECT_EQ(agent.GetTransform().Position(), (Vector3{1.0f, 0.0f, 1.0f}));
    // Once data is added it joins and walks.
    AddFloor(false);
    EXPECT_TRUE(agent.IsOnNavMesh());
    StepFrames(200);
    EXPECT_NEAR(agent.GetTransform().Position().x, 5.0f, 0.1f);
    Navigation().RemoveAllNavMeshData();
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(Navigation().HasNavMeshData());
}

TEST_F(NavMeshAgentTest, AMoveOntoTheMeshPlacesTheAgentThereAndAPushOffItIsUndone) {
    AddFloor(false);
    NavMeshAgent& agent = Agent("Walker", {-5.0f, 0.0f, 0.0f});
    agent.SetDestination({5.0f, 0.0f, 0.0f});
    StepFrames(30);
    // Moved by code to another point of the floor: the agent walks on from there.
    agent.GetTransform().SetPosition({-5.0f, 0.0f, 4.0f});
    StepFrames(1);
    EXPECT_NEAR(agent.GetTransform().Position().z, 4.0f, 0.2f);
    // Shoved far under the floor, as a contact can shove a body: it stays on its mesh and arrives.
    const Vector3 before = agent.GetTransform().Position();
    agent.GetTransform().SetPosition(before + Vector3{0.0f, -20.0f, 0.0f});
    StepFrames(1);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(agent.GetTransform().Position().y, 0.0f, 0.3f);
    EXPECT_LT(glm::distance(agent.GetTransform().Position(), before), 0.5f);
    StepFrames(400);
    EXPECT_NEAR(agent.GetTransform().Position().x, 5.0f, 0.1f);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "not on a navigation mesh"), 0);
}

TEST_F(NavMeshAgentTest, AnAgentWhoseParentIsMovedByCodeWalksOnFromWhereItWasPut) {
    AddFloor(false);
    SceneObject& holder = world->CreateObject("Holder");
    NavMeshAgent& agent = Agent("Walker", {-5.0f, 0.0f, 0.0f});
    agent.GetTransform().SetParent(&holder.GetTransform());
    agent.SetDestination({5.0f, 0.0f, 0.0f});
    StepFrames(30);
    const Vector3 before = agent.GetTransform().Position();
    // The agent's own local values stay as the crowd last wrote them.
    holder.GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
    StepFrames(1);
    EXPECT_NEAR(agent.GetTransform().Position().z, before.z + 4.0f, 0.2f);
    StepFrames(400);
    EXPECT_NEAR(agent.GetTransform().Position().x, 5.0f, 0.1f);
}

TEST_F(NavMeshAgentTest, AWalkingDynamicBodyBuildsNoFallSpeedAndANudgeKeepsItsPath) {
    AddFloor(false);
    NavMeshAgent& agent = Agent("Walker", {-5.0f, 0.0f, 0.0f});
    // Nothing under the body to land on: only the agent holds it up, as a mesh
    // lying a little above the floor does.
    agent.GetSceneObject().AddComponent<BoxCollider>();
    Rigidbody& body = agent.GetSceneObject().AddComponent<Rigidbody>();
    agent.SetDestination({5.0f, 0.0f, 0.0f});
    StepFrames(60);
    EXPECT_NEAR(body.Velocity().y, 0.0f, 0.5f);
    EXPECT_NEAR(agent.GetTransform().Position().y, 0.0f, 0.2f);
    // Nudged aside, as a contact nudges it: it walks on from there on the path it had.
    const int requests = agent.PathRequests();
    const Vector3 before = agent.GetTransform().Position();
    agent.GetTransform().SetPosition(before + Vector3{0.0f, 0.0f, 0.2f});
    StepFrames(1);
    EXPECT_EQ(agent.PathRequests(), requests);
    EXPECT_NEAR(agent.GetTransform().Position().z, before.z + 0.2f, 0.1f);
    StepFrames(400);
    EXPECT_NEAR(agent.GetTransform().Position().x, 5.0f, 0.1f);
}

TEST_F(NavMeshAgentTest, AgentsOfACrowdKeepApart) {
    AddFloor(false);
    std::vector<NavMeshAgent*> crowd;
    for (int i = 0; i < 6; ++i) {
        crowd.push_back(&Agent("Agent" + std::to_string(i), {-6.0f, 0.0f, -2.5f + i}));
        crowd.back()->SetDestination({6.0f, 0.0f, 0.0f});
    }
    StepFrames(400);
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        for (std::size_t j = i + 1; j < crowd.size(); ++j) {
            EXPECT_GT(glm::distance(crowd[i]->GetTransform().Position(), crowd[j]->GetTransform().Position()),
                      0.7f);
        }
    }
}

// An agent never asked to move would get a standstill from the crowd's avoidance sampling, so it
// samples none; asked to move it avoids from that step on, and keeps avoiding once it has arrived
// (Detour then still plans its velocity with the speed it walked at, so sampling matters there).
TEST_F(NavMeshAgentTest, OnlyAnAgentNeverAskedToMoveSkipsAvoidance) {
    AddFloor(false);
    NavMeshAgent& waiting = Agent("Waiting", {0.0f, 0.0f, 4.0f});
    NavMeshAgent& walker = Agent("Walker", {-5.0f, 0.0f, 0.0f});
    walker.SetDestination({5.0f, 0.0f, 0.0f});
    StepFrames(1);
    dtCrowd& crowd = *Navigation().DetourCrowd();
    EXPECT_FALSE(Avoids(crowd, waiting));
    EXPECT_TRUE(Avoids(crowd, walker));
    const Vector3 start = waiting.GetTransform().Position();
    waiting.SetDestination({0.0f, 0.0f, -4.0f});
    StepFrames(1);
    EXPECT_TRUE(Avoids(crowd, waiting));
    StepFrames(400);
    EXPECT_LT(glm::distance(waiting.GetTransform().Position(), Vector3(0.0f, 0.0f, -4.0f)), 0.2f)
        << "it walked from " << start.z;
    EXPECT_TRUE(Avoids(crowd, waiting)) << "arrived, it is no longer one never asked to move";
}

} // namespace
} // namespace nav_tests
