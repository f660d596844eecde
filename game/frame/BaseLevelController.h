#pragma once

#include "engine/core/Reflected.h"
#include "game/frame/BaseController.h"
#include "game/frame/LevelContent.h"

#include <string>
#include <string_view>
#include <vector>

namespace TarvelCore::Save {
class LevelSaveManager;
}

// Maps the stored progress to a level and advances it: the authored levels
// once each in order, then endless shuffled passes over the repeat levels.
// Placing the chosen level belongs to subclasses. The progress store is
// reached through the hub's DataManager, which must be initialised first.
class BaseLevelController : public BaseController {
public:
    using Reflected = engine::ReflectedClass<BaseLevelController, BaseController>;
    static void Describe(engine::TypeBuilder<BaseLevelController>& type);

    // Checks the level lists, throwing a SetupError naming the controller when
    // a level is missing or the repeat list is empty (the game would have
    // nothing to play after the authored levels). Subclasses call it first.
    void Init() override;

    // Chooses the level for the stored progress into currentLevelContent.
    // While the level number lies within the authored levels it names the
    // level: a stored index that disagrees (saved in the repeat passes of a
    // campaign with fewer authored levels) is replaced by the number's, and
    // that campaign's unfinished pass is dropped, with a warning, so a player
    // goes on with the levels added since at the number reached. Past the
    // authored levels, an index that does not fit the repeat list chooses its
    // index 0, with a warning. Repairs stay in memory until the next advance.
    virtual void LoadLevel();
    // Advances the stored progress by one won level and saves it.
    virtual void NextLevel();

    // A level file (a LevelContent, by its path inside the assets folder) that
    // every load plays instead of the one the stored progress names, and that
    // a won level plays again without moving the stored progress on: a
    // designer trying a level out. Empty plays the levels in their order.
    inline static std::string levelToPlay;

    // How many levels each list holds: the authored ones, then the repeat pool.
    std::size_t AuthoredLevelCount() const { return allLevels.size(); }
    std::size_t RepeatLevelCount() const { return levelsToRepeatAfterCompletion.size(); }
    // The level chosen by the last LoadLevel(), or null before the first.
    const LevelContent* CurrentLevelContent() const { return currentLevelContent.get(); }

protected:
    // Only subclasses place levels; this class is never put in a scene alone.
    BaseLevelController() = default;

    // The authored levels, played once each in this order.
    std::vector<engine::AssetRef<LevelContent>> allLevels;
    // The levels played after the authored ones, in shuffled passes.
    std::vector<engine::AssetRef<LevelContent>> levelsToRepeatAfterCompletion;
    // The level chosen by the last LoadLevel().
    engine::AssetRef<LevelContent> currentLevelContent;

private:
    static TarvelCore::Save::LevelSaveManager& Store();
    [[noreturn]] void FailSetup(std::string_view problem) const;
    void RequireRepeatLevels() const;
    // Makes a stored authored-phase record agree with its level number; returns the index to play.
    int AuthoredIndexFor(TarvelCore::Save::LevelSaveManager& store) const;
    // Removes from the pending pass the indices the repeat list no longer has.
    void DropStaleRepeatIndices(std::vector<int>& pending) const;
};
