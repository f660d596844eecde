#pragma once

#include "engine/core/RunLimits.h"

#include <filesystem>
#include <optional>

namespace engine {
class AssetDatabase;
class World;
} // namespace engine

namespace lodestone {

// Game time per frame of an unattended (headless, scripted or bot) run.
inline constexpr float FrameSeconds = engine::FixedFrameSeconds;

// Points the data directory at `folder` (the default place when absent) and
// opens its files: the log, the preferences and the analytics journal.
void OpenDataDirectory(const std::optional<std::filesystem::path>& folder);

// Readies a fresh world for the game's scenes: serves them from `database`
// and applies the project's layer matrix and sleep thresholds, where the
// assets folder has them. The caller loads the first scene.
void PrepareWorld(engine::World& world, engine::AssetDatabase& database);

} // namespace lodestone
