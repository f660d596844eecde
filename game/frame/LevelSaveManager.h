#pragma once

#include "game/frame/IDataSerializer.h"
#include "game/frame/LevelSaveData.h"

#include <memory>
#include <vector>

namespace TarvelCore::Save {

// The player's progress with typed accessors. The setters change the record
// in memory only; SaveData() writes it.
class LevelSaveManager {
public:
    // Opens the store at the data directory's progress file: loads it, or
    // creates it with the default record. Must run before any other operation.
    void Init();

    int CurrentLevelNo() const { return Record().currentLevelNo; }
    int CurrentLevelIndex() const { return Record().currentLevelIndex; }
    // The record's own list, not a copy: changing it changes the record.
    std::vector<int>& LevelIndicesToRepeat() { return Record().levelIndicesToRepeat; }

    void SetCurrentLevelIndex(int currentLevelIndex) { Record().currentLevelIndex = currentLevelIndex; }
    void SetCurrentLevelNo(int currentLevelNo) { Record().currentLevelNo = currentLevelNo; }
    void SetLevelIndicesToRepeat(std::vector<int> levelIndicesToRepeat) {
        Record().levelIndicesToRepeat = std::move(levelIndicesToRepeat);
    }

    // Writes the record to the file now.
    void SaveData();
    // Resets the record to its defaults, in memory and on disk.
    void ClearData();

    // Absent until Init().
    std::unique_ptr<IDataSerializer<Data::LevelSaveData>> levelDataSerializer;

private:
    Data::LevelSaveData& Record() const;
};

} // namespace TarvelCore::Save
