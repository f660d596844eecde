#include "fuzz/FuzzInputs.h"
#include "fuzz/Scratch.h"
#include "game/frame/JsonSerializer.h"
#include "game/frame/LevelSaveData.h"

namespace fuzz_inputs {

void ReadProgress(std::string_view bytes) {
    const std::filesystem::path file = ScratchFolder() / "level.dat";
    RemoveScratchFiles("level.dat");
    WriteBytes(file, bytes);
    TarvelCore::Save::JsonSerializer<TarvelCore::Save::Data::LevelSaveData> store(file);
    // What the game reads first; a loaded record is written back as it would be on the next save.
    static_cast<void>(store.Data().currentLevelNo + store.Data().currentLevelIndex);
    static_cast<void>(store.Data().levelIndicesToRepeat.size());
    store.SaveData();
}

} // namespace fuzz_inputs
