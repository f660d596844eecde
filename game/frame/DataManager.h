#pragma once

#include "engine/core/TypeBuilder.h"
#include "game/frame/BaseController.h"
#include "game/frame/LevelSaveManager.h"

// Owns the progress store and opens it during the hub's start-up; it needs a
// lower priority than every controller that reads the progress in its Init.
class DataManager : public BaseController {
public:
    using Reflected = engine::ReflectedClass<DataManager, BaseController>;
    static void Describe(engine::TypeBuilder<DataManager>& type) {
        type.Method("ClearAllData", &DataManager::ClearAllData);
    }

    void Init() override { levelSaveManager.Init(); }

    // Resets the progress to level 1, in memory and on disk (bound to interface controls).
    void ClearAllData() { levelSaveManager.ClearData(); }

    TarvelCore::Save::LevelSaveManager levelSaveManager;
};
