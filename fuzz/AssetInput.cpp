#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/AssetError.h"
#include "engine/core/SetupError.h"
#include "engine/core/World.h"
#include "fuzz/FuzzInputs.h"
#include "fuzz/Scratch.h"
#include "game/GameModules.h"

namespace fuzz_inputs {
namespace {

// The shipped assets, copied once, with a folder for the input beside them.
const std::filesystem::path& AssetsFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path copy = ScratchFolder() / "assets";
        std::filesystem::copy(LODESTONE_ASSETS_DIR, copy, std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(copy / "fuzz");
        return copy;
    }();
    return folder;
}

} // namespace

void LoadAsset(std::string_view bytes) {
    WriteBytes(AssetsFolder() / "fuzz" / "input.json", bytes);
    engine::AssetDatabase database(AssetsFolder());
    engine::World world(GameModules());
    // As in the game: a scene that loads another gets it from the same assets.
    database.ServeScenes(world);
    try {
        auto placed = database.Load<engine::Template>("fuzz/input.json");
        if (placed) {
            engine::InstantiateAll(world, *placed);
            world.Step(1.0f / 60.0f);
        }
    } catch (const engine::AssetError&) {
    } catch (const engine::SetupError&) {
    }
}

} // namespace fuzz_inputs
