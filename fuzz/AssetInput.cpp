#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/AssetError.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/SetupError.h"
#include "engine/core/World.h"
#include "fuzz/FuzzInputs.h"
#include "fuzz/Scratch.h"
#include "game/GameModules.h"

#include <stdexcept>

namespace fuzz_inputs {
namespace {

constexpr const char* InputPath = "fuzz/input.json";

// The shipped assets, copied once and read once, with a folder for the input
// beside them. Reading them anew for every input cost nearly all of its time
// (a level names its templates, which name animators, materials, meshes), so
// every input shares them and only the input itself is read each time.
struct ShippedAssets {
    ShippedAssets() : database(Copy()) {
        database.LoadAll();
        std::filesystem::create_directories(database.Root() / "fuzz");
    }
    static std::filesystem::path Copy() {
        const std::filesystem::path copy = ScratchFolder() / "assets";
        std::filesystem::copy(LODESTONE_ASSETS_DIR, copy, std::filesystem::copy_options::recursive);
        // A level's progress store reads and writes here, never in the player's own folder.
        if (const engine::Result<void> used = engine::DataDirectory::Use(ScratchFolder() / "data"); !used) {
            throw std::runtime_error(used.Error().message);
        }
        GameModules().RegisterTypes();
        return copy;
    }
    engine::AssetDatabase database;
};

void PlaceInput(engine::AssetDatabase& database) {
    engine::World world(GameModules());
    // As in the game: a scene that loads another gets it from the same assets.
    database.ServeScenes(world);
    try {
        auto placed = database.Load<engine::Template>(InputPath);
        if (placed) {
            engine::InstantiateAll(world, *placed);
            world.Step(1.0f / 60.0f);
        }
    } catch (const engine::AssetError&) {
    } catch (const engine::SetupError&) {
    }
}

} // namespace

void LoadAsset(std::string_view bytes) {
    static ShippedAssets shipped;
    engine::AssetDatabase& database = shipped.database;
    WriteBytes(database.Root() / InputPath, bytes);
    PlaceInput(database);
    // The world and every handle to the input are gone: the next input is read afresh.
    database.Forget(InputPath);
}

} // namespace fuzz_inputs
