/*
 * Feeds a destination to the agent on the same object each frame, with a set target taking
 * precedence over the waypoints.
 */
#include "engine/nav/FollowTarget.h"
#include "engine/core/TypeBuilder.h"

#include "engine/nav/NavMeshAgent.h"

namespace engine {

void FollowTarget::Describe(TypeBuilder<FollowTarget>& type) {
    type.Field("target", &FollowTarget::target);
    type.Field("waypoints", &FollowTarget::waypoints);
}

void FollowTarget::Update() {
    NavMeshAgent* agent = GetComponent<NavMeshAgent>();
    if (agent == nullptr || !agent->IsActiveAndEnabled()) {
        return;
    }
    if (target) {
        agent->SetDestination(target->Position());
        return;
    }
    // The agent forgets its destination on arrival: then the next point is due.
    if (!waypoints.empty() && !agent->HasDestination()) {
        // The modulo wraps the round, so with three points index 2 leads to 0. An unset point
        // gives no destination, so the next frame moves on to the following one.
        nextWaypoint = (nextWaypoint + 1) % waypoints.size();
        if (const Transform* point = waypoints[nextWaypoint].Get()) {
            agent->SetDestination(point->Position());
        }
    }
}

} // namespace engine
