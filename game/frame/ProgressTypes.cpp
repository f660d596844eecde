/*
 * Registers the progress record, the level asset and the controllers by name, with
 * BaseLevelController ahead of the LevelController that extends it, so a base is known before its
 * derived type.
 */
#include "game/frame/ProgressTypes.h"
#include "engine/core/TypeBuilder.h"

#include "game/frame/BaseLevelController.h"
#include "game/frame/DataManager.h"
#include "game/frame/LevelContent.h"
#include "game/frame/LevelController.h"
#include "game/frame/LevelSaveData.h"

void RegisterProgressTypes() {
    engine::RegisterType<TarvelCore::Save::Data::LevelSaveData>("LevelSaveData");
    engine::RegisterType<LevelContent>("LevelContent");
    engine::RegisterType<DataManager>("DataManager");
    engine::RegisterType<BaseLevelController>("BaseLevelController");
    engine::RegisterType<LevelController>("LevelController");
}
