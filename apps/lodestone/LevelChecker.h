#pragma once

#include <string>
#include <vector>

namespace engine {
class AssetDatabase;
}
class LevelContent;

// Checks what strict loading cannot see in one level: the parts its
// components expect of each other once its template is placed. The
// template's root carries a LevelFacade naming the player and the magnet
// area; the magnet area has move points; the level has a pack; every direct
// child of a pack is an enemy with all its parts; the player and every
// enemy stand on the level's navigation mesh; no player collider and no
// InteractableItem sits on the ragdoll layer, which the pack's and the
// magnet's queries leave out. Places the template in a
// scratch world of its own. Each problem names the file and the object path;
// none means the level is sound. (Whether the mesh is up to date with the
// template is the bake tool's check.)
std::vector<std::string> CheckLevel(engine::AssetDatabase& database, const std::string& levelPath,
                                    const LevelContent& level);
