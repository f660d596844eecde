#include "game/GameTypes.h"

#include "engine/assets/AssetTypes.h"

void RegisterGameTypes() {
    engine::RegisterAssetTypes();
}
