#pragma once

#include "engine/core/TypeBuilder.h"

#include <array>
#include <string_view>
#include <vector>

namespace TarvelCore::Save::Data {

// The player's progress as stored in the progress file. The fields' order is
// the order of the keys in the file.
class LevelSaveData {
public:
    // The highest level number a record or a command line may name: far
    // beyond any player's progress, and low enough that counting on from it
    // never overflows.
    static constexpr int MaxLevelNo = 1'000'000;

    static void Describe(engine::TypeBuilder<LevelSaveData>& type) {
        type.Field("currentLevelIndex", &LevelSaveData::currentLevelIndex).Minimum(0.0);
        type.Field("currentLevelNo", &LevelSaveData::currentLevelNo).Range(1.0, MaxLevelNo);
        type.Field("levelIndicesToRepeat", &LevelSaveData::levelIndicesToRepeat);
    }

    // The level number is what the index and the repeat list are relative to:
    // a record whose number is unusable is unusable as a whole.
    static constexpr std::array<std::string_view, 1> essentialFields{"currentLevelNo"};

    // Index of the current level's asset, in the authored list or the repeat list.
    int currentLevelIndex = 0;
    // Number of the current level as shown to the player, counting from 1.
    int currentLevelNo = 1;
    // Indices into the repeat list still due in the current shuffled pass, next one first.
    std::vector<int> levelIndicesToRepeat;
};

} // namespace TarvelCore::Save::Data
