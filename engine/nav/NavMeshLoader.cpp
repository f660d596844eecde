/*
 * Ties one navigation mesh file to the enabled time of its component: enabling locates, loads and
 * adds it, and disabling empties the navigation system.
 */
#include "engine/nav/NavMeshLoader.h"
#include "engine/core/TypeBuilder.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

void NavMeshLoader::Describe(TypeBuilder<NavMeshLoader>& type) {
    type.Field("navMesh", &NavMeshLoader::navMesh);
}

void NavMeshLoader::OnEnable() {
    const std::filesystem::path file = AssetDatabase::Current().Locate(navMesh, nullptr);
    // Load throws before anything is added; data that Detour refuses is only logged, and enabling
    // still completes.
    NavigationSystem::Of(GetWorld()).AddNavMeshData(NavMeshData::Load(file, navMesh));
}

void NavMeshLoader::OnDisable() {
    // With no navigation system in the world there is nothing to remove.
    if (NavigationSystem* navigation = GetWorld().FindSystem<NavigationSystem>()) {
        navigation->RemoveAllNavMeshData();
    }
}

} // namespace engine
