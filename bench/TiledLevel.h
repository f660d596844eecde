#pragma once

#include <filesystem>
#include <string>

namespace bench_game {

// A copy of the assets folder in which the level template `templatePath`
// holds `tiles` copies of its content side by side along x (one player,
// the first copy's; every other child repeated, its walls included), and
// the level's navigation mesh `navMeshPath` is baked again over all of
// them. Returns the copy's root, `into` / "assets".
std::filesystem::path TileLevelAssets(const std::filesystem::path& assets, const std::filesystem::path& into,
                                      const std::string& templatePath, const std::string& navMeshPath,
                                      int tiles);

} // namespace bench_game
