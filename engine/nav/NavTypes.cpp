#include "engine/nav/NavTypes.h"

#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationStatic.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

void RegisterNavTypes() {
    RegisterPhysicsTypes();
    RegisterType<NavBakeSettings, DataAsset>("NavBakeSettings");
    RegisterType<NavMeshAgent, Behaviour>("NavMeshAgent");
    RegisterType<NavigationStatic, Component>("NavigationStatic");
}

} // namespace engine
