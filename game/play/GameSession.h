#pragma once

#include "engine/core/Result.h"
#include "engine/core/RunLimits.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class AssetDatabase;
class World;
} // namespace engine

namespace lodestone {

// Game time per frame of an unattended (headless, scripted or bot) run.
inline constexpr float FrameSeconds = engine::FixedFrameSeconds;

// Points the data directory at `folder` (the default place when absent) and
// opens its files: the log, the preferences and the analytics journal. The
// error names the folder when it cannot be made.
engine::Result<void> OpenDataDirectory(const std::filesystem::path& folder);

// Lays the folder of the level file `file` (a LevelContent kept anywhere,
// naming its template and mesh as a shipped level does, "levels/NAME...")
// over the assets' "levels" folder, so the files beside it stand in for the
// level files of the same names, and loads it. Returns its asset path.
std::string OverlayLevelFile(engine::AssetDatabase& database, const std::filesystem::path& file);

// Makes the game play the level file `file` (laid over the assets as
// OverlayLevelFile does) instead of the level the stored progress names.
// Call it once the shipped assets are loaded.
void PlayLevelFile(engine::AssetDatabase& database, const std::filesystem::path& file);

// Readies a fresh world for the game's scenes: serves them from `database`
// and applies the project's layer matrix and sleep thresholds, where the
// assets folder has them. The caller loads the first scene.
void PrepareWorld(engine::World& world, engine::AssetDatabase& database);

} // namespace lodestone
