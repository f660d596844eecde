#pragma once

#include "game/play/RunRecorder.h"

#include "engine/core/World.h"
#include "game/GameModules.h"

#include <cstdint>

namespace engine {
class AssetDatabase;
}
class BaseLevelController;

namespace lodestone {

// How many levels the game scene's level controller holds.
struct LevelCounts {
    int authored = 0;
    int repeat = 0;
};

// Sets the stored progress in the data directory so that the next start
// plays level `number`: the authored levels by their place, then the repeat
// pool in its order.
void StoreProgress(int number, const LevelCounts& counts);

// One start of the game, headless, in a world of its own: the boot scene,
// the game scene, the level the stored progress names.
class LevelRun {
public:
    LevelRun(engine::AssetDatabase& database, std::uint32_t seed);
    ~LevelRun();
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    // Steps until the level controller has placed a level with a player;
    // a game scene that places none within 10 s is a set-up error.
    const BaseLevelController& Boot();
    // The win panel is showing.
    bool Won();
    // The player has been caught.
    static bool Lost();

    // Steps one frame; while recording, first keeps the input queued for it.
    void Step();
    // Writes every input event from here on into `recorder` with its frame,
    // counted from the run's start as a played-back run counts them.
    void StartRecording(RunRecorder& recorder);
    // Ends the recording with the frames played; true when nothing is being
    // recorded, false (logged) when the recording could not all be written.
    bool FinishRecording();

    engine::World world{GameModules()};

private:
    std::uint32_t seed;
    long frames = 0;
    RunRecorder* recorder = nullptr;
};

// Boots the game once to read how many levels it holds.
LevelCounts CountLevels(engine::AssetDatabase& database, std::uint32_t seed);

} // namespace lodestone
