/*
 * Drives headless starts of the game frame by frame. The level to play is passed through a
 * progress file in the data directory, so StoreProgress has to run before the LevelRun that should
 * read it. CountLevels overwrites that file with level 1, so a caller wanting another level stores
 * it afterwards.
 */
#include "game/play/LevelRun.h"

#include "game/play/GameSession.h"

#include "engine/core/DataDirectory.h"
#include "engine/core/Random.h"
#include "engine/core/SetupError.h"
#include "game/frame/BaseLevelController.h"
#include "game/frame/Consts.h"
#include "game/frame/GameLoader.h"
#include "game/gameplay/PlayerController.h"
#include "game/ui/UImanager.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace lodestone {
namespace {
// Booting reaches the first level within this many frames, or the game does not start.
constexpr long BootFrames = 600;
} // namespace

void StoreProgress(int number, const LevelCounts& counts) {
    // With 10 authored and 4 repeat levels, number 10 gives index 9, number 11 gives 0 and number
    // 16 gives 5 % 4 = 1. Past the authored levels the index counts within the repeat pool, which
    // must then not be empty because of the division.
    const int index = number <= counts.authored ? number - 1 : (number - counts.authored - 1) % counts.repeat;
    const nlohmann::json record = {{"currentLevelIndex", index},
                                   {"currentLevelNo", number},
                                   {"levelIndicesToRepeat", nlohmann::json::array()}};
    // The temporary stream closes at the end of this statement, so the record is written out
    // before a following run reads it.
    std::ofstream(engine::DataDirectory::File(Tarvel::Utils::Consts::LevelDataFileName)) << record.dump();
}

LevelRun::LevelRun(engine::AssetDatabase& database, std::uint32_t seed) : seed(seed) {
    // Seeding comes before the world is prepared and booted, so random draws made during booting
    // follow the seed too.
    engine::Random::Seed(seed);
    PrepareWorld(world, database);
    GameLoader::Boot(world);
}

// The world goes without quitting: the app is not quitting, and the
// singletons must go on handing out instances to the next run.
LevelRun::~LevelRun() = default;

const BaseLevelController& LevelRun::Boot() {
    for (long frame = 0; frame < BootFrames; ++frame) {
        // The controller alone is not enough, as it can exist before its level has been placed;
        // the player shows that it has.
        if (const auto* controller = world.FindObjectOfType<BaseLevelController>();
            controller != nullptr && world.FindObjectOfType<PlayerController>() != nullptr) {
            return *controller;
        }
        Step();
    }
    throw engine::SetupError("the game scene placed no level with a player within its first 10 seconds");
}

bool LevelRun::Won() {
    const UImanager* ui = world.FindObjectOfType<UImanager>();
    return ui != nullptr && ui->WinPanel && ui->WinPanel->ActiveInHierarchy();
}

bool LevelRun::Lost() {
    return PlayerController::playerDead;
}

void LevelRun::StartRecording(RunRecorder& into) {
    recorder = &into;
}

void LevelRun::Step() {
    if (recorder != nullptr) {
        // Recording precedes the step, while this frame's input is still queued and frames still
        // holds its number, starting at 0.
        recorder->Record(world, seed, frames, FrameSeconds);
    }
    world.Step(FrameSeconds);
    ++frames;
}

bool LevelRun::FinishRecording() {
    return recorder == nullptr || recorder->Finish(world, seed);
}

LevelCounts CountLevels(engine::AssetDatabase& database, std::uint32_t seed) {
    // Level 1 takes the authored branch and gets index 0 whatever the counts are, so placeholder
    // counts do here.
    StoreProgress(1, {1, 1});
    LevelRun probe(database, seed);
    const BaseLevelController& controller = probe.Boot();
    // The controller lives in the probe's world, so the counts are copied out before the probe is
    // destroyed.
    return {static_cast<int>(controller.AuthoredLevelCount()),
            static_cast<int>(controller.RepeatLevelCount())};
}

} // namespace lodestone
