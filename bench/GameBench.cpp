#include "bench/GameBench.h"

#include "apps/lodestone/GameSession.h"

#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameModules.h"

#include <string>
#include <system_error>
#include <unistd.h>

namespace bench_game {

Game::Game()
    : scratch(std::filesystem::temp_directory_path() /
              ("lodestone-bench-game-" + std::to_string(::getpid()))),
      database(LODESTONE_ASSETS_DIR) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    GameModules().RegisterTypes();
    std::filesystem::create_directories(scratch);
    lodestone::OpenDataDirectory(scratch);
    database.LoadAll();
    counts = lodestone::CountLevels(database, Seed);
    int most = -1;
    for (int level = 1; level <= counts.authored + counts.repeat; ++level) {
        Start(level);
        const int bodies = static_cast<int>(run->world.FindObjectsOfType<engine::Rigidbody>().size());
        if (bodies > most) {
            most = bodies;
            heaviest = level;
        }
    }
}

Game::~Game() {
    run.reset();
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

Game& TheGame() {
    static Game game;
    return game;
}

} // namespace bench_game
