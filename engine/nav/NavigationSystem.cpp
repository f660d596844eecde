#include "engine/nav/NavigationSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/DetourTileCheck.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"
#include "engine/physics/Rigidbody.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// Every data set is one tile of a mesh whose single tile column covers any level.
constexpr float TileSpan = 100000.0f;
constexpr int MaxTiles = 16;
constexpr float MaxAgentRadius = 2.0f;
constexpr unsigned char AgentFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                                     DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;

// Detour samples an agent's avoidance velocities within its desired speed
// around its desired velocity; for an agent never asked to move both are
// zero, so every sample is the zero velocity it keeps without sampling.
bool NeverAskedToMove(const dtCrowdAgent& agent) {
    return agent.targetState == DT_CROWDAGENT_TARGET_NONE && agent.desiredSpeed == 0.0f &&
           agent.dvel[0] == 0.0f && agent.dvel[1] == 0.0f && agent.dvel[2] == 0.0f;
}

dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent) {
    dtCrowdAgentParams params;
    std::memset(&params, 0, sizeof(params));
    params.radius = agent.Radius();
    params.height = agent.Height();
    params.maxAcceleration = agent.Acceleration();
    params.maxSpeed = agent.Speed();
    params.collisionQueryRange = agent.Radius() * 12.0f;
    params.pathOptimizationRange = agent.Radius() * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = AgentFlags;
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    return params;
}

float HorizontalDistance(const Vector3& a, const Vector3& b) {
    return glm::length(Vector2(a.x - b.x, a.z - b.z));
}
} // namespace

void NavigationSystem::DetourDeleter::operator()(dtNavMesh* pointer) const {
    dtFreeNavMesh(pointer);
}
void NavigationSystem::DetourDeleter::operator()(dtNavMeshQuery* pointer) const {
    dtFreeNavMeshQuery(pointer);
}
void NavigationSystem::DetourDeleter::operator()(dtCrowd* pointer) const {
    dtFreeCrowd(pointer);
}

NavigationSystem::NavigationSystem(World& world)
    : world(world), mesh(dtAllocNavMesh()), query(dtAllocNavMeshQuery()), crowd(dtAllocCrowd()),
      filter(std::make_unique<dtQueryFilter>()) {
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    params.orig[0] = params.orig[2] = -0.5f * TileSpan;
    params.tileWidth = params.tileHeight = TileSpan;
    params.maxTiles = MaxTiles;
    params.maxPolys = MaxTilePolygons;
    mesh->init(&params);
    query->init(mesh.get(), 2048);
    crowd->init(MaxAgents, MaxAgentRadius, mesh.get());
    // A cheaper avoidance sampling than Detour's default, as games use for crowds.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    filter->setIncludeFlags(NavWalkableFlag);
    crowd->getEditableFilter(0)->setIncludeFlags(NavWalkableFlag);
}

NavigationSystem::~NavigationSystem() = default;

NavigationSystem& NavigationSystem::Of(World& world) {
    return world.System<NavigationSystem>();
}

NavigationSystem& NavigationSystem::Current() {
    return Of(World::Current());
}

bool NavigationSystem::AddNavMeshData(std::shared_ptr<const NavMeshData> data) {
    ENGINE_ASSERT(data != nullptr, "no navigation mesh data to add");
    // Each set is its own layer of the one tile column; Detour frees its copy.
    const std::vector<unsigned char>& source = data->DetourData();
    if (const Result<void> sound = CheckDetourTile(source); !sound) {
        Log::Error("Navigation mesh data is not sound ({}); not added", sound.Error().message);
        return false;
    }
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(source.size()), DT_ALLOC_PERM));
    std::memcpy(copy, source.data(), source.size());
    auto* header = reinterpret_cast<dtMeshHeader*>(copy);
    header->layer = static_cast<int>(added.size());
    if (dtStatusFailed(mesh->addTile(copy, static_cast<int>(source.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(copy);
        Log::Error(
            "Detour refused the navigation mesh data (too many data sets, or a different Detour build)");
        return false;
    }
    added.push_back(std::move(data));
    ResetCrowd();
    return true;
}

void NavigationSystem::RemoveAllNavMeshData() {
    for (NavMeshAgent* agent : agents.Members()) {
        Leave(*agent);
    }
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = static_cast<const dtNavMesh&>(*mesh).getTile(i);
        if (tile != nullptr && tile->header != nullptr) {
            mesh->removeTile(mesh->getTileRef(tile), nullptr, nullptr);
        }
    }
    added.clear();
}

void NavigationSystem::ResetCrowd() {
    // Corridors hold polygon references of the old tiles: every agent joins afresh.
    for (NavMeshAgent* agent : agents.Members()) {
        Leave(*agent);
        Join(*agent);
    }
}

std::optional<Vector3> NavigationSystem::NearestPoint(const Vector3& point,
                                                      const Vector3& searchExtents) const {
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(query->findNearestPoly(&point.x, &searchExtents.x, filter.get(), &ref, nearest)) ||
        ref == 0) {
        return std::nullopt;
    }
    return Vector3{nearest[0], nearest[1], nearest[2]};
}

std::vector<Vector3> NavigationSystem::FindPath(const Vector3& from, const Vector3& to,
                                                const Vector3& searchExtents) const {
    // Long enough for any level: a path reaching past it ends at its last polygon.
    constexpr int MaxPolygons = 256;
    constexpr int MaxCorners = 64;
    dtPolyRef start = 0;
    dtPolyRef end = 0;
    float startPoint[3];
    float endPoint[3];
    if (dtStatusFailed(query->findNearestPoly(&from.x, &searchExtents.x, filter.get(), &start, startPoint)) ||
        dtStatusFailed(query->findNearestPoly(&to.x, &searchExtents.x, filter.get(), &end, endPoint)) ||
        start == 0 || end == 0) {
        return {};
    }
    dtPolyRef polygons[MaxPolygons];
    int polygonCount = 0;
    if (dtStatusFailed(query->findPath(start, end, startPoint, endPoint, filter.get(), polygons,
                                       &polygonCount, MaxPolygons)) ||
        polygonCount == 0) {
        return {};
    }
    // A partial path ends in the polygon nearest the goal, not at the goal itself.
    if (polygons[polygonCount - 1] != end) {
        const Vector3 goal{endPoint[0], endPoint[1], endPoint[2]};
        query->closestPointOnPoly(polygons[polygonCount - 1], &goal.x, endPoint, nullptr);
    }
    float corners[MaxCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(query->findStraightPath(startPoint, endPoint, polygons, polygonCount, corners, nullptr,
                                               nullptr, &cornerCount, MaxCorners))) {
        return {};
    }
    std::vector<Vector3> path;
    path.reserve(static_cast<std::size_t>(cornerCount));
    for (int corner = 0; corner < cornerCount; ++corner) {
        path.push_back({corners[corner * 3], corners[corner * 3 + 1], corners[corner * 3 + 2]});
    }
    return path;
}

void NavigationSystem::AddAgent(NavMeshAgent& agent) {
    agent.entry = AgentEntry{};
    agents.Join(agent, agent.registration);
    Join(agent);
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent) {
    if (!agent.registration.Joined()) {
        return;
    }
    Leave(agent);
    agent.registration.Leave();
}

void NavigationSystem::Join(NavMeshAgent& agent) {
    const Vector3 position = agent.GetTransform().Position();
    const std::optional<Vector3> placed = added.empty() ? std::nullopt : NearestPoint(position);
    if (!placed) {
        Log::Warning("{}: the navigation agent is not on a navigation mesh; it stands",
                     agent.GetSceneObject().Path());
        return;
    }
    JoinAt(agent, *placed);
}

void NavigationSystem::JoinAt(NavMeshAgent& agent, const Vector3& placed) {
    AgentEntry& entry = agent.entry;
    const dtCrowdAgentParams params = ParamsOf(agent);
    entry.index = crowd->addAgent(&placed.x, &params);
    if (entry.index < 0) {
        Log::Warning("{}: the navigation crowd is full ({} agents); the agent stands",
                     agent.GetSceneObject().Path(), MaxAgents);
        return;
    }
    entry.requested = false;
    agent.GetTransform().SetPosition(placed);
    entry.writtenStamp = agent.GetTransform().WorldChangeStamp();
    entry.writtenPosition = agent.GetTransform().Position();
    if (agent.hasDestination) {
        RequestMove(agent);
    }
}

void NavigationSystem::Leave(NavMeshAgent& agent) {
    AgentEntry& entry = agent.entry;
    if (entry.index >= 0) {
        crowd->removeAgent(entry.index);
        entry.index = -1;
    }
    entry.requested = false;
}

void NavigationSystem::RequestMove(NavMeshAgent& agent) {
    AgentEntry& entry = agent.entry;
    if (!agent.registration.Joined() || entry.index < 0) {
        return;
    }
    if (entry.requested && glm::distance(entry.requestedTarget, agent.destination) < RepathDistance) {
        return;
    }
    dtPolyRef ref = 0;
    float nearest[3];
    const Vector3 extents{2.0f, 4.0f, 2.0f};
    if (dtStatusFailed(
            query->findNearestPoly(&agent.destination.x, &extents.x, filter.get(), &ref, nearest)) ||
        ref == 0) {
        return;
    }
    crowd->requestMoveTarget(entry.index, ref, nearest);
    entry.requested = true;
    entry.requestedTarget = agent.destination;
    ++agent.pathRequests;
}

void NavigationSystem::UpdateParameters(NavMeshAgent& agent) {
    if (IsOnMesh(agent)) {
        const dtCrowdAgentParams params = ParamsOf(agent);
        crowd->updateAgentParameters(agent.entry.index, &params);
    }
}

bool NavigationSystem::IsOnMesh(const NavMeshAgent& agent) const {
    return agent.registration.Joined() && agent.entry.index >= 0;
}

Vector3 NavigationSystem::VelocityOf(const NavMeshAgent& agent) const {
    if (!IsOnMesh(agent)) {
        return Vector3{0.0f};
    }
    const float* velocity = crowd->getAgent(agent.entry.index)->vel;
    return {velocity[0], velocity[1], velocity[2]};
}

void NavigationSystem::Advance(float seconds) {
    if (seconds <= 0.0f || agents.Empty()) {
        return;
    }
    for (NavMeshAgent* agent : agents.Members()) {
        FollowTransform(*agent);
        if (agent->entry.index >= 0) {
            ChooseAvoidance(*agent);
        }
    }
    crowd->update(seconds, nullptr);
    for (NavMeshAgent* agent : agents.Members()) {
        if (agent->entry.index >= 0) {
            WriteTransform(*agent, seconds);
            Arrive(*agent);
        }
    }
}

// A pack waiting for the player would pay the crowd's avoidance sampling for
// every member each step and get the same standstill; it is turned on again
// in the step in which a move is asked, before the crowd plans it.
void NavigationSystem::ChooseAvoidance(const NavMeshAgent& agent) {
    const dtCrowdAgent& detour = *crowd->getAgent(agent.entry.index);
    const unsigned char flags =
        NeverAskedToMove(detour) ? static_cast<unsigned char>(AgentFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE) : AgentFlags;
    if (detour.params.updateFlags != flags) {
        dtCrowdAgentParams params = detour.params;
        params.updateFlags = flags;
        crowd->updateAgentParameters(agent.entry.index, &params);
    }
}

void NavigationSystem::FollowTransform(NavMeshAgent& agent) {
    AgentEntry& entry = agent.entry;
    Transform& transform = agent.GetTransform();
    if (entry.index < 0) {
        return;
    }
    // Untouched since the crowd wrote it: nothing to follow, and no pose to read.
    const std::uint64_t stamp = transform.WorldChangeStamp();
    if (stamp == entry.writtenStamp) {
        return;
    }
    entry.writtenStamp = stamp;
    if (transform.Position() == entry.writtenPosition) {
        return;
    }
    if (Slide(agent, transform.Position())) {
        return;
    }
    // Code that moved the object places the agent anew where it now stands. A move with no mesh
    // near it is a body shoved through a wall or the floor by a contact: an agent keeps to its
    // mesh, so it is put back where it stood rather than left to fall out of the level.
    const std::optional<Vector3> placed = NearestPoint(transform.Position());
    if (!placed) {
        transform.SetPosition(entry.writtenPosition);
        return;
    }
    Leave(agent);
    JoinAt(agent, *placed);
}

bool NavigationSystem::Slide(NavMeshAgent& agent, const Vector3& to) {
    AgentEntry& entry = agent.entry;
    // The physics step nudges a walking agent's body nearly every step (gravity into the floor, a
    // brush with a neighbour). Such a nudge moves the agent along its mesh from where it stood,
    // stopping at the mesh's edge, and it walks on with its path and speed; leaving and joining
    // the crowd would drop both and cost a new path search each time.
    dtCrowdAgent& state = *crowd->getEditableAgent(entry.index);
    if (state.state != DT_CROWDAGENT_STATE_WALKING ||
        glm::distance(to, entry.writtenPosition) > agent.radius ||
        !state.corridor.movePosition(&to.x, query.get(), filter.get())) {
        return false;
    }
    // The object follows when the crowd's step writes every agent's position.
    dtVcopy(state.npos, state.corridor.getPos());
    return true;
}

void NavigationSystem::Arrive(NavMeshAgent& agent) {
    AgentEntry& entry = agent.entry;
    if (!agent.hasDestination || !entry.requested) {
        return;
    }
    const Vector3 position = agent.GetTransform().Position();
    if (HorizontalDistance(position, agent.destination) <= std::max(agent.stoppingDistance, 0.05f)) {
        crowd->resetMoveTarget(entry.index);
        entry.requested = false;
        agent.hasDestination = false;
    } else if (HorizontalDistance(position, entry.requestedTarget) <= agent.radius) {
        // Near the target of a path that a slowly moving destination has left behind.
        entry.requested = false;
        RequestMove(agent);
    }
}

void NavigationSystem::HoldBodyLevel(NavMeshAgent& agent) {
    // The agent holds its object at the mesh's height, a little above the floor, so a dynamic
    // body on it never lands: without this its fall speed would grow step after step, up to
    // tunnelling speeds that a body let go of (a killed enemy) would keep.
    Rigidbody* body = agent.GetSceneObject().GetComponent<Rigidbody>();
    if (body == nullptr || body->IsKinematic()) {
        return;
    }
    const Vector3 velocity = body->Velocity();
    if (velocity.y != 0.0f) {
        body->SetVelocity({velocity.x, 0.0f, velocity.z});
    }
}

void NavigationSystem::WriteTransform(NavMeshAgent& agent, float seconds) {
    AgentEntry& entry = agent.entry;
    const dtCrowdAgent& state = *crowd->getAgent(entry.index);
    Transform& transform = agent.GetTransform();
    transform.SetPosition({state.npos[0], state.npos[1], state.npos[2]});
    entry.writtenPosition = transform.Position();
    HoldBodyLevel(agent);
    const Vector3 heading{state.vel[0], 0.0f, state.vel[2]};
    if (glm::length(heading) > 0.01f) {
        const Quaternion current = transform.Rotation();
        const Quaternion target = Math::LookRotation(heading);
        const float angle = Math::Angle(current * Math::Forward(), heading);
        const float step = agent.angularSpeed * seconds;
        transform.SetRotation(angle <= step ? target : Math::Slerp(current, target, step / angle));
    }
    entry.writtenStamp = transform.WorldChangeStamp();
}

} // namespace engine
