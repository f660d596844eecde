/*
 * Picks the level to play from the stored progress and moves that progress on. The store holds a
 * level number counted from 1, an index, and the indices still to come in the current repeat pass.
 * While the number lies within allLevels the index points into that list; past it, the index
 * points into levelsToRepeatAfterCompletion. LoadLevel only selects content and repairs a record
 * that does not fit, while NextLevel advances and saves, so a new level is selected only by a
 * later LoadLevel. A non-empty levelToPlay bypasses the store in both.
 */
#include "game/frame/BaseLevelController.h"
#include "engine/core/TypeBuilder.h"

#include "engine/assets/AssetDatabase.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SetupError.h"
#include "engine/core/TypeName.h"
#include "game/frame/ControllerHub.h"
#include "game/frame/DataManager.h"
#include "game/util/Extension.h"

#include <algorithm>
#include <limits>
#include <numeric>

void BaseLevelController::Describe(engine::TypeBuilder<BaseLevelController>& type) {
    type.Field("allLevels", &BaseLevelController::allLevels);
    type.Field("levelsToRepeatAfterCompletion", &BaseLevelController::levelsToRepeatAfterCompletion);
}

void BaseLevelController::Init() {
    const auto checkEntries = [this](const std::vector<engine::AssetRef<LevelContent>>& list,
                                     const char* name) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) {
                FailSetup(
                    fmt::format("{}[{}] names no level; assign a LevelContent or remove the entry", name, i));
            }
        }
    };
    checkEntries(allLevels, "allLevels");
    checkEntries(levelsToRepeatAfterCompletion, "levelsToRepeatAfterCompletion");
    // Checked at setup although repeats come only after the authored levels, so an empty list
    // fails at once and not when a player finishes the last of them.
    RequireRepeatLevels();
}

void BaseLevelController::LoadLevel() {
    // Returns before Store() is reached, so a fixed level needs neither a ControllerHub nor saved
    // progress.
    if (!levelToPlay.empty()) {
        currentLevelContent = engine::AssetDatabase::Current().Load<LevelContent>(levelToPlay);
        if (!currentLevelContent) {
            FailSetup(fmt::format("the level to play, {}, is not a LevelContent", levelToPlay));
        }
        return;
    }
    TarvelCore::Save::LevelSaveManager& store = Store();
    const long long authoredCount = static_cast<long long>(allLevels.size());
    // With 3 authored levels, number 3 gives 2 < 3 and is still authored, while number 4 falls
    // through to the repeats. An empty allLevels sends level 1 straight there.
    if (static_cast<long long>(store.CurrentLevelNo()) - 1 < authoredCount) {
        currentLevelContent = allLevels[static_cast<std::size_t>(AuthoredIndexFor(store))];
        return;
    }
    RequireRepeatLevels();
    int index = store.CurrentLevelIndex();
    // The negative test comes first, so the cast to an unsigned type only sees values it keeps
    // unchanged.
    if (index < 0 || static_cast<std::size_t>(index) >= levelsToRepeatAfterCompletion.size()) {
        engine::Log::Warning(
            "{}: the stored level index {} does not fit levelsToRepeatAfterCompletion ({} levels); playing "
            "its first level",
            GetSceneObject().Path(), index, levelsToRepeatAfterCompletion.size());
        // Repaired in memory, so that the next advance continues from the level played.
        index = 0;
        store.SetCurrentLevelIndex(index);
    }
    currentLevelContent = levelsToRepeatAfterCompletion[static_cast<std::size_t>(index)];
}

int BaseLevelController::AuthoredIndexFor(TarvelCore::Save::LevelSaveManager& store) const {
    // Advancing through the authored levels keeps the index one below the number, so a record that
    // disagrees was saved under other lists: most likely in the repeat passes of a shorter campaign,
    // whose player has earned the number and has not played the levels added up to it.
    const int index = store.CurrentLevelNo() - 1;
    // For example, number 4 stored with index 1 plays allLevels[3] once the list has 6 entries.
    // The correction stays in memory until NextLevel saves.
    if (store.CurrentLevelIndex() != index || !store.LevelIndicesToRepeat().empty()) {
        engine::Log::Warning(
            "{}: the stored progress (index {} with {} repeat indices to come) does not fit level {} of "
            "allLevels ({} levels); playing allLevels[{}] and dropping the stored repeat pass",
            GetSceneObject().Path(), store.CurrentLevelIndex(), store.LevelIndicesToRepeat().size(),
            store.CurrentLevelNo(), allLevels.size(), index);
        store.SetCurrentLevelIndex(index);
        store.SetLevelIndicesToRepeat({});
    }
    return index;
}

void BaseLevelController::NextLevel() {
    if (!levelToPlay.empty()) {
        return;
    }
    TarvelCore::Save::LevelSaveManager& store = Store();
    const int no = store.CurrentLevelNo();
    // Tests the number before it advances: with 3 authored levels, 1 and 2 step to the next
    // authored one, while 3 already draws from the repeats.
    if (static_cast<long long>(no) < static_cast<long long>(allLevels.size())) {
        store.SetCurrentLevelIndex(store.CurrentLevelIndex() + 1);
    } else {
        RequireRepeatLevels();
        std::vector<int> pending = store.LevelIndicesToRepeat();
        // Must run before the empty test: if every stored index is stale, the list is refilled and
        // front() below has an element to read.
        DropStaleRepeatIndices(pending);
        if (pending.empty()) {
            pending.resize(levelsToRepeatAfterCompletion.size());
            std::iota(pending.begin(), pending.end(), 0);
            Extension::Shuffle(pending);
        }
        // A pass of {2, 0, 1} plays 2 now and stores {0, 1}, so each repeat level comes up once
        // before the next shuffle.
        store.SetCurrentLevelIndex(pending.front());
        pending.erase(pending.begin());
        store.SetLevelIndicesToRepeat(std::move(pending));
    }
    // A level number cannot grow past the largest one the file can hold.
    store.SetCurrentLevelNo(no == std::numeric_limits<int>::max() ? no : no + 1);
    // Saved only after index, remaining pass and number are all set, so the written record agrees
    // with itself.
    store.SaveData();
}

// Returns a reference to the DataManager's own store, so changes made through it are seen by its
// other users.
TarvelCore::Save::LevelSaveManager& BaseLevelController::Store() {
    ControllerHub* hub = ControllerHub::Instance();
    if (hub == nullptr) {
        throw engine::SetupError(
            "the level cycle needs a ControllerHub with a DataManager in the game scene");
    }
    return hub->Get<DataManager>().levelSaveManager;
}

void BaseLevelController::FailSetup(std::string_view problem) const {
    // typeid of *this yields the run-time class, so the message names the derived controller.
    throw engine::SetupError(
        fmt::format("{} ({}): {}", GetSceneObject().Path(), engine::SimpleTypeName(typeid(*this)), problem));
}

void BaseLevelController::RequireRepeatLevels() const {
    if (levelsToRepeatAfterCompletion.empty()) {
        FailSetup(fmt::format("levelsToRepeatAfterCompletion is empty, so nothing can be played after the {} "
                              "authored levels; add at least one level to it",
                              allLevels.size()));
    }
}

void BaseLevelController::DropStaleRepeatIndices(std::vector<int>& pending) const {
    const int count = static_cast<int>(levelsToRepeatAfterCompletion.size());
    // With 3 repeat levels, {1, 3, 0} becomes {1, 0}; the surviving indices keep their shuffled
    // order.
    const auto removed = std::erase_if(pending, [count](int index) { return index < 0 || index >= count; });
    if (removed > 0) {
        engine::Log::Warning(
            "{}: dropped {} stored repeat indices that levelsToRepeatAfterCompletion ({} levels) "
            "no longer has",
            GetSceneObject().Path(), removed, count);
    }
}
