#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Reflected.h"

#include <string>

namespace engine {

// Adds a baked navigation mesh file to the navigation system while enabled,
// and removes all added data when disabled. A scene that carries it walks
// on its own mesh; a level cycle adds and removes data itself instead.
class NavMeshLoader : public Behaviour {
public:
    using Reflected = ReflectedClass<NavMeshLoader, Behaviour>;
    static void Describe(TypeBuilder<NavMeshLoader>& type);

    // Throws AssetError naming the file when it is missing or not a navigation mesh.
    void OnEnable() override;
    void OnDisable() override;

    // The ".navmesh" file, relative to the assets folder.
    std::string navMesh;
};

} // namespace engine
