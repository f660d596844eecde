#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Reflected.h"
#include "engine/core/RegistrationList.h"

#include <cstdint>

namespace engine {

// The navigation system's record of an enabled agent.
struct AgentEntry {
    // The crowd slot, or -1 while the agent stands off the mesh.
    int index = -1;
    // The target the current path search was asked for.
    Vector3 requestedTarget{0.0f};
    bool requested = false;
    // The transform's WorldChangeStamp and position after the crowd last wrote it: a larger
    // stamp and a different position mean code moved it.
    std::uint64_t writtenStamp = 0;
    Vector3 writtenPosition{0.0f};
};

// An agent of the navigation crowd. While enabled (and its object active)
// it stands on the nearest polygon of the navigation mesh, walks towards
// its destination around obstacles and other agents, moves its object's
// transform and turns it towards its motion. Disabled, it leaves the crowd
// and the transform stays where it is. Speeds are metres per second, the
// acceleration metres per second squared, the angular speed degrees per second.
class NavMeshAgent : public Behaviour {
public:
    using Reflected = ReflectedClass<NavMeshAgent, Behaviour>;
    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;
    static void Describe(TypeBuilder<NavMeshAgent>& type);

    // Sets where to walk. Returns false when the agent is not on a mesh.
    // Setting a destination close to the current one (a slowly moving
    // target set every frame) does not start a new path search each time.
    bool SetDestination(const Vector3& target);
    const Vector3& Destination() const { return destination; }
    bool HasDestination() const { return hasDestination; }

    // Whether the agent stands on a navigation mesh (as a member of the crowd).
    bool IsOnNavMesh() const;
    // The agent's current velocity on the mesh, metres per second.
    Vector3 Velocity() const;
    // How many path searches the agent has asked for (tools and tests).
    int PathRequests() const { return pathRequests; }

    float Speed() const { return speed; }
    void SetSpeed(float value);
    float Acceleration() const { return acceleration; }
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    // The agent stops once this close (metres, horizontally) to its destination.
    void SetStoppingDistance(float value) { stoppingDistance = value; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    void ParametersChanged();

    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;
    float radius = 0.5f;
    float height = 2.0f;
    float stoppingDistance = 0.0f;
    Vector3 destination{0.0f};
    bool hasDestination = false;
    int pathRequests = 0;
    AgentEntry entry;
    // Its place in the navigation system's list of agents, while enabled.
    Registration registration;
};

} // namespace engine
