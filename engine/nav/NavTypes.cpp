#include "engine/nav/NavTypes.h"

#include "engine/nav/FollowTarget.h"
#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavMeshLoader.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationStatic.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

void RegisterNavTypes() {
    RegisterPhysicsTypes();
    RegisterType<NavBakeSettings, DataAsset>("NavBakeSettings");
    RegisterType<NavMeshAgent, Behaviour>("NavMeshAgent");
    RegisterType<NavigationStatic, Component>("NavigationStatic");
    RegisterType<NavMeshLoader, Behaviour>("NavMeshLoader");
    RegisterType<FollowTarget, Behaviour>("FollowTarget");
}

} // namespace engine
