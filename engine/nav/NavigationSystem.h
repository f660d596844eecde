#pragma once

#include "engine/core/Math.h"
#include "engine/core/RegistrationList.h"
#include "engine/core/WorldSystem.h"

#include <memory>
#include <optional>
#include <vector>

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMeshAgent;
class NavMeshData;
class World;

// The world's navigation: the added navigation mesh data (Detour tiles)
// and the crowd of agents. Each frame, in the navigation step, the crowd
// moves and every agent writes its position and heading to its transform,
// in the order the agents joined.
class NavigationSystem : public WorldSystem {
public:
    // The most agents the crowd holds at once.
    static constexpr int MaxAgents = 512;
    // A new destination this close to the one being walked to keeps the current path.
    static constexpr float RepathDistance = 0.5f;

    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;

    static NavigationSystem& Of(World& world);
    static NavigationSystem& Current();

    // Adds one data set; returns false (and logs) when Detour refuses it.
    // Agents standing off the mesh try again to join.
    bool AddNavMeshData(std::shared_ptr<const NavMeshData> data);
    // Removes every added data set; agents leave the crowd and stand.
    void RemoveAllNavMeshData();
    bool HasNavMeshData() const { return !added.empty(); }
    // Detour's mesh and crowd, for debug drawing; null while no data is added.
    const dtNavMesh* DetourMesh() const { return mesh.get(); }
    dtCrowd* DetourCrowd() { return crowd.get(); }

    // The nearest point on the mesh within `searchExtents` (half sizes, metres) of `point`.
    std::optional<Vector3> NearestPoint(const Vector3& point,
                                        const Vector3& searchExtents = {2.0f, 4.0f, 2.0f}) const;

    // The corners of the shortest walk over the mesh from `from` to `to`, each
    // snapped to the mesh first (within `searchExtents`): the start, every
    // turn, and the end (or the reachable point nearest to it). Empty when
    // either end is off the mesh.
    std::vector<Vector3> FindPath(const Vector3& from, const Vector3& to,
                                  const Vector3& searchExtents = {2.0f, 4.0f, 2.0f}) const;

    void Advance(float seconds) override;

    // Called by agents.
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void RequestMove(NavMeshAgent& agent);
    void UpdateParameters(NavMeshAgent& agent);
    Vector3 VelocityOf(const NavMeshAgent& agent) const;
    bool IsOnMesh(const NavMeshAgent& agent) const;

private:
    void Join(NavMeshAgent& agent);
    // Adds the agent to the crowd at `placed`, a point of the mesh, and moves its object there.
    void JoinAt(NavMeshAgent& agent, const Vector3& placed);
    void Leave(NavMeshAgent& agent);
    void FollowTransform(NavMeshAgent& agent);
    void ChooseAvoidance(const NavMeshAgent& agent);
    // Moves a walking agent along its mesh towards a point its object was nudged to (the object
    // follows with the crowd's step); false when that is no nudge (too far, or the agent is not
    // walking a corridor).
    bool Slide(NavMeshAgent& agent, const Vector3& to);
    void Arrive(NavMeshAgent& agent);
    void WriteTransform(NavMeshAgent& agent, float seconds);
    static void HoldBodyLevel(NavMeshAgent& agent);
    void ResetCrowd();

    // Detour's objects are freed by Detour.
    struct DetourDeleter {
        void operator()(dtNavMesh* pointer) const;
        void operator()(dtNavMeshQuery* pointer) const;
        void operator()(dtCrowd* pointer) const;
    };

    World& world;
    std::unique_ptr<dtNavMesh, DetourDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, DetourDeleter> query;
    std::unique_ptr<dtCrowd, DetourDeleter> crowd;
    std::unique_ptr<dtQueryFilter> filter;
    std::vector<std::shared_ptr<const NavMeshData>> added;
    // The enabled agents, in joining order.
    RegistrationList<NavMeshAgent> agents;
};

} // namespace engine
