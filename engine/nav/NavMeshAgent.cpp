/*
 * Connects an agent's public calls to the world's NavigationSystem, which does the crowd work.
 * Enabling adds the agent to the system and disabling removes it; in between, the joined
 * registration is the sign that the system may be asked about this agent or told of its new
 * parameters. Values set while it is disabled are simply kept in the fields.
 */
#include "engine/nav/NavMeshAgent.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

// Copies the tuning values only. The destination, path count, crowd entry and registration start
// fresh, so a copy never passes for the crowd member its source may be.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Behaviour(other), speed(other.speed), acceleration(other.acceleration),
      angularSpeed(other.angularSpeed), radius(other.radius), height(other.height),
      stoppingDistance(other.stoppingDistance) {}

NavMeshAgent::~NavMeshAgent() {
    ENGINE_ASSERT(!registration.Joined(), "an agent left the world without leaving the crowd");
}

void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& type) {
    type.Field("speed", &NavMeshAgent::speed).minimum = 0.0;
    type.Field("acceleration", &NavMeshAgent::acceleration).minimum = 0.0;
    type.Field("angularSpeed", &NavMeshAgent::angularSpeed).minimum = 0.0;
    type.Field("radius", &NavMeshAgent::radius).minimum = 0.01;
    type.Field("height", &NavMeshAgent::height).minimum = 0.01;
    type.Field("stoppingDistance", &NavMeshAgent::stoppingDistance).minimum = 0.0;
}

// The destination is stored before the mesh test, so after a false return HasDestination() is
// still true and the target is on record.
bool NavMeshAgent::SetDestination(const Vector3& target) {
    destination = target;
    hasDestination = true;
    if (!IsOnNavMesh()) {
        return false;
    }
    NavigationSystem::Of(GetWorld()).RequestMove(*this);
    return true;
}

bool NavMeshAgent::IsOnNavMesh() const {
    return registration.Joined() && NavigationSystem::Of(GetWorld()).IsOnMesh(*this);
}

Vector3 NavMeshAgent::Velocity() const {
    return registration.Joined() ? NavigationSystem::Of(GetWorld()).VelocityOf(*this) : Vector3{0.0f};
}

void NavMeshAgent::SetSpeed(float value) {
    speed = value;
    ParametersChanged();
}

void NavMeshAgent::SetRadius(float value) {
    radius = value;
    ParametersChanged();
}

void NavMeshAgent::ParametersChanged() {
    if (registration.Joined()) {
        NavigationSystem::Of(GetWorld()).UpdateParameters(*this);
    }
}

void NavMeshAgent::OnEnable() {
    NavigationSystem::Of(GetWorld()).AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (NavigationSystem* navigation = GetWorld().FindSystem<NavigationSystem>()) {
        navigation->RemoveAgent(*this);
    }
}

} // namespace engine
