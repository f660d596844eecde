#pragma once

#include "game/play/Autopilot.h"
#include "game/play/LevelRun.h"

#include "engine/assets/AssetDatabase.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace bench_game {

inline constexpr std::uint32_t Seed = 7;
inline constexpr float FixedSeconds = 0.02f;
// Every side times the same stretch of the level's play: from three seconds
// in, when the packs have started to chase, for four seconds. The game plays
// it afresh each pass, the level started again and the lead-in played
// outside the timing; the copies on the bare libraries replay the poses the
// game's code gave its objects over it, forth and back, so their poses never jump.
inline constexpr int LeadInFrames = 180;
inline constexpr int StretchFrames = 240;

// The most copies of the level that the benchmarks play side by side.
inline constexpr int MostTiles = 8;

// The game, booted once into its heaviest level (the most bodies among the
// levels of which MostTiles copies fit in the navigation crowd). With
// `tiles` > 1 it plays from a copy of the assets in which that level holds
// so many copies of its content side by side, one player in the first.
class Game {
public:
    explicit Game(int tiles);
    ~Game();

    void Start(int level);
    // One frame of play: the bot's touches, then the game's frame.
    void Play();
    bool Over();
    // The heaviest level, started again and played up to the timed stretch.
    void LeadIn();

    const int tiles;
    const std::filesystem::path scratch;
    engine::AssetDatabase database;
    lodestone::LevelCounts counts;
    int heaviest = 1;
    std::unique_ptr<lodestone::LevelRun> run;
    std::unique_ptr<lodestone::Autopilot> pilot;
};

// The game with `tiles` copies of its heaviest level; one game is alive at
// a time (the navigation loads from the newest asset database), so asking
// for another number of copies ends the one before.
Game& TheGame(int tiles = 1);
// Ends the game before the process's statics go, which its world still uses as it ends (and
// removes its scratch folder).
void EndGame();

} // namespace bench_game
