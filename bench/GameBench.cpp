/*
 * Plays the real game for the benchmarks, with an autopilot at the controls, and keeps one game
 * alive in a slot between calls. The first game built boots every level in turn and leaves the
 * heaviest in a record shared by later games, which the tiled assets are made from. Start has to
 * run before Play or Over, since it makes the run and the pilot they use.
 */
#include "bench/GameBench.h"

#include "bench/TiledLevel.h"

#include "game/play/GameSession.h"

#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameModules.h"
#include "game/frame/BaseLevelController.h"

#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

namespace bench_game {
namespace {

std::filesystem::path ScratchFolder(int tiles) {
    return std::filesystem::temp_directory_path() /
           ("lodestone-bench-game-" + std::to_string(::getpid()) + "-" + std::to_string(tiles));
}

// The heaviest level, found by the first game made (always the untiled one).
struct Heaviest {
    // Zero means that no level has been chosen yet.
    int number = 0;
    std::string templatePath;
    std::string navMeshPath;
} heaviestLevel;

// Runs while the members are being initialised, after `scratch` and before the database that takes
// its result. The folder is made even for one tile, because the constructor opens the data
// directory there.
std::filesystem::path AssetsFor(int tiles, const std::filesystem::path& scratch) {
    std::filesystem::create_directories(scratch);
    if (tiles == 1) {
        return LODESTONE_ASSETS_DIR;
    }
    return TileLevelAssets(LODESTONE_ASSETS_DIR, scratch, heaviestLevel.templatePath, heaviestLevel.navMeshPath,
                           tiles);
}

} // namespace

Game::Game(int tiles)
    : tiles(tiles), scratch(ScratchFolder(tiles)), database(AssetsFor(tiles, scratch)) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    GameModules().RegisterTypes();
    if (const engine::Result<void> opened = lodestone::OpenDataDirectory(scratch); !opened) {
        throw std::runtime_error(opened.Error().message);
    }
    database.LoadAll();
    counts = lodestone::CountLevels(database, Seed);
    if (heaviestLevel.number == 0) {
        // Starts below zero so that a level without bodies can still be chosen; on a tie the
        // earlier level stays.
        int most = -1;
        for (int level = 1; level <= counts.authored + counts.repeat; ++level) {
            run.reset();
            // The level to boot is chosen through the stored progress, so this comes before the
            // run is made.
            lodestone::StoreProgress(level, counts);
            run = std::make_unique<lodestone::LevelRun>(database, Seed);
            const LevelContent& content = *run->Boot().CurrentLevelContent();
            const int bodies = static_cast<int>(run->world.FindObjectsOfType<engine::Rigidbody>().size());
            const int agents = static_cast<int>(run->world.FindObjectsOfType<engine::NavMeshAgent>().size());
            // Every copy's agents share one crowd.
            const bool tiles = agents * MostTiles <= engine::NavigationSystem::MaxAgents;
            if (tiles && bodies > most) {
                most = bodies;
                heaviestLevel = {level, content.levelContent.Path(), content.levelNavMesh};
            }
        }
    }
    heaviest = heaviestLevel.number;
}

Game::~Game() {
    // The run works on files and the database, so it ends before the folder is removed.
    pilot.reset();
    run.reset();
    // Taking the error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

void Game::Start(int level) {
    run.reset();
    lodestone::StoreProgress(level, counts);
    run = std::make_unique<lodestone::LevelRun>(database, Seed);
    run->Boot();
    pilot = std::make_unique<lodestone::Autopilot>(lodestone::Autopilot::Style::Well);
}

void Game::Play() {
    pilot->BeforeStep(run->world);
    run->world.Step(lodestone::FrameSeconds);
}

bool Game::Over() {
    return run->Won() || lodestone::LevelRun::Lost();
}

void Game::LeadIn() {
    Start(heaviest);
    for (int frame = 0; frame < LeadInFrames; ++frame) {
        Play();
    }
}

namespace {
std::unique_ptr<Game>& TheGameSlot() {
    static std::unique_ptr<Game> game;
    return game;
}
} // namespace

Game& TheGame(int tiles) {
    std::unique_ptr<Game>& game = TheGameSlot();
    if (!game || game->tiles != tiles) {
        // Emptied first, because make_unique would otherwise build the new game while the old one
        // still lived. References handed out earlier end here.
        game.reset();
        // If the first call asks for 8 tiles, a game of 1 is built to find the heaviest level and
        // ended before the game of 8 is made.
        if (heaviestLevel.number == 0 && tiles != 1) {
            game = std::make_unique<Game>(1);
            game.reset();
        }
        game = std::make_unique<Game>(tiles);
    }
    return *game;
}

void EndGame() {
    TheGameSlot().reset();
}

} // namespace bench_game
