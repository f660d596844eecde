/*
 * Registers the physics types first, then the navigation components and bake settings, each under
 * a text name.
 */
#include "engine/nav/NavTypes.h"
#include "engine/core/TypeBuilder.h"

#include "engine/nav/FollowTarget.h"
#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshLoader.h"
#include "engine/nav/NavigationStatic.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

void RegisterNavTypes() {
    RegisterPhysicsTypes();
    // The name is a literal of its own, so renaming the class leaves the registered name
    // unchanged.
    RegisterType<NavBakeSettings>("NavBakeSettings");
    RegisterType<NavMeshAgent>("NavMeshAgent");
    RegisterType<NavigationStatic>("NavigationStatic");
    RegisterType<NavMeshLoader>("NavMeshLoader");
    RegisterType<FollowTarget>("FollowTarget");
}

} // namespace engine
