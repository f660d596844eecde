/*
 * Opens the progress store and sends each access through Record(), so saving, clearing or reading
 * before Init() throws a SetupError instead of following a null pointer.
 */
#include "game/frame/LevelSaveManager.h"

#include "engine/core/DataDirectory.h"
#include "engine/core/SetupError.h"
#include "game/frame/Consts.h"
#include "game/frame/JsonSerializer.h"

namespace TarvelCore::Save {

void LevelSaveManager::Init() {
    levelDataSerializer = std::make_unique<JsonSerializer<Data::LevelSaveData>>(
        engine::DataDirectory::File(Tarvel::Utils::Consts::LevelDataFileName));
}

void LevelSaveManager::SaveData() {
    // The returned record is ignored; the call is made for its check that the store is open.
    Record();
    levelDataSerializer->SaveData();
}

void LevelSaveManager::ClearData() {
    Record();
    levelDataSerializer->ClearData();
}

Data::LevelSaveData& LevelSaveManager::Record() const {
    if (!levelDataSerializer) {
        throw engine::SetupError(
            "LevelSaveManager used before Init(): the DataManager opens the store when the "
            "ControllerHub initialises it, so read the progress from a later controller");
    }
    return levelDataSerializer->Data();
}

} // namespace TarvelCore::Save
