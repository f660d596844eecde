#pragma once

#include "apps/lodestone/CommandLine.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class AssetDatabase;
class NavMeshData;
} // namespace engine
class LevelContent;

namespace lodestone {

// `lodestone nav bake TEMPLATE [-o FILE]`, `lodestone nav bake --all` and
// `lodestone nav bake --level FILE` (a level file kept anywhere, its mesh
// written beside it under the name it gives):
// bakes the walkable static geometry of a level template (or of every
// level a LevelContent names) into a ".navmesh" file, with the settings of
// "settings/NavBake.json". The file goes next to the template unless -o (a
// path from the working folder, or absolute) or the LevelContent (a path
// inside the assets folder) names it; it is written atomically and only
// over a navigation mesh. A template that cannot be read, has no walkable
// geometry or lies outside the assets folder, or an output that is there
// and is not a navigation mesh, is an error naming the file (exit code 3).
int RunNavBake(const CommandLine& line);

// The navigation mesh of the level template at `templatePath` (inside the
// assets folder), baked as `nav bake` bakes it, ready to be saved; an
// AssetError naming the template when it cannot be read or baked.
engine::NavMeshData BakeLevelNavMesh(engine::AssetDatabase& database, const std::string& templatePath);

// Levels (LevelContent assets) with their asset paths.
using LevelList = std::vector<std::pair<std::string, std::shared_ptr<LevelContent>>>;

// One line per level of `levels` whose navigation mesh is missing, unreadable, or was
// baked from other geometry or settings than its template has now, each naming
// `bakeCommand` as the way to bake it again.
std::vector<std::string> CheckLevelNavMeshes(engine::AssetDatabase& database, const LevelList& levels,
                                             const std::string& bakeCommand);

// Every LevelContent asset under the assets folder, with its path.
LevelList LevelAssets(engine::AssetDatabase& database);

} // namespace lodestone
