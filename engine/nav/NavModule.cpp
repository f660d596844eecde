/*
 * Builds the nav module's description: its name, the function that registers its reflected types
 * and the system for the Navigation slot. Calling NavModule registers nothing itself, since
 * RegisterNavTypes is only handed over by address.
 */
#include "engine/nav/NavModule.h"
#include "engine/core/TypeBuilder.h"
#include "engine/nav/NavigationSystem.h"

#include "engine/nav/FollowTarget.h"
#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshLoader.h"
#include "engine/nav/NavigationStatic.h"

namespace engine {
namespace {

void RegisterNavTypes() {
    RegisterType<NavBakeSettings>("NavBakeSettings");
    RegisterType<NavMeshAgent>("NavMeshAgent");
    RegisterType<NavigationStatic>("NavigationStatic");
    RegisterType<NavMeshLoader>("NavMeshLoader");
    RegisterType<FollowTarget>("FollowTarget");
}

} // namespace

Module NavModule() {
    return {"nav", &RegisterNavTypes, {Provide<NavigationSystem>(SystemSlot::Navigation)}};
}

} // namespace engine
