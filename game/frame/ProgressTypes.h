#pragma once

// Registers the progress store and the level choice: DataManager,
// BaseLevelController, LevelContent and the progress record. Call it after
// the frame types, whose controller base these extend.
void RegisterProgressTypes();
