/*
 * Sets up what a game start needs before its first scene loads. OpenDataDirectory picks the folder
 * for stored files and opens them, and PrepareWorld connects a fresh world to the asset database.
 * PlayLevelFile passes the chosen level on through the static BaseLevelController::levelToPlay, so
 * the choice belongs to the process and not to one world.
 */
#include "game/play/GameSession.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/sdk/Journal.h"
#include "game/frame/BaseLevelController.h"

namespace lodestone {
namespace {
constexpr const char* PhysicsSettingsPath = "settings/Physics.json";
}

engine::Result<void> OpenDataDirectory(const std::filesystem::path& folder) {
    if (engine::Result<void> used = engine::DataDirectory::Use(folder); !used) {
        return used;
    }
    // These paths resolve against the directory set above, so nothing is opened when that step
    // fails.
    engine::Log::OpenFile(engine::DataDirectory::File("log.txt"));
    engine::Preferences::Open(engine::DataDirectory::File("prefs.json"));
    engine::sdk::Journal::Open(engine::DataDirectory::Path());
    return {};
}

std::string OverlayLevelFile(engine::AssetDatabase& database, const std::filesystem::path& file) {
    // A bare file name has an empty parent path, so "." stands in for it. For "maps/a.json" the
    // folder "maps" is overlaid and "levels/a.json" is returned.
    database.AddOverlay("levels", file.has_parent_path() ? file.parent_path() : ".");
    std::string path = "levels/" + file.filename().generic_string();
    database.Load(path);
    return path;
}

void PlayLevelFile(engine::AssetDatabase& database, const std::filesystem::path& file) {
    BaseLevelController::levelToPlay = OverlayLevelFile(database, file);
}

void PrepareWorld(engine::World& world, engine::AssetDatabase& database) {
    database.ServeScenes(world);
    if (std::filesystem::exists(database.Root() / PhysicsSettingsPath)) {
        engine::PhysicsSystem::Of(world).SetSettings(
            database.Load<engine::PhysicsSettings>(PhysicsSettingsPath));
    }
}

} // namespace lodestone
