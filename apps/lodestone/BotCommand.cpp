#include "apps/lodestone/BotCommand.h"

#include "apps/lodestone/Autopilot.h"
#include "apps/lodestone/GameSession.h"
#include "apps/lodestone/Interruption.h"
#include "apps/lodestone/LevelRun.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/AssetError.h"
#include "engine/core/Log.h"
#include "engine/core/SetupError.h"

#include <chrono>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace lodestone {
namespace {

// A level is given this much game time to be won.
constexpr double LevelSeconds = 90.0;
struct LevelResult {
    int level = 0;
    bool won = false;
    double gameSeconds = 0.0;
    int throws = 0;
    int taken = 0;
    std::uint32_t seed = 0;
};

// Plays until the level is won, lost or out of time.
void Play(LevelRun& run, Autopilot& pilot, LevelResult& result) {
    const double start = run.world.GetTime().Now();
    while (!Interruption::Requested()) {
        result.gameSeconds = run.world.GetTime().Now() - start;
        if (run.Won()) {
            result.won = true;
            break;
        }
        if (LevelRun::Lost() || result.gameSeconds >= LevelSeconds) {
            break;
        }
        pilot.BeforeStep(run.world);
        run.world.Step(FrameSeconds);
    }
    result.throws = pilot.Throws();
    result.taken = pilot.Taken();
}

void Report(const std::vector<LevelResult>& results, const std::filesystem::path& file) {
    nlohmann::ordered_json report = nlohmann::ordered_json::array();
    for (const LevelResult& result : results) {
        report.push_back({{"level", result.level},
                          {"won", result.won},
                          {"gameSeconds", result.gameSeconds},
                          {"throws", result.throws},
                          {"taken", result.taken},
                          {"seed", result.seed}});
    }
    std::ofstream(file) << report.dump(2) << "\n";
}

} // namespace

int RunBot(const CommandLine& line) {
    Interruption::Watch();
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    // The bot's progress and journals go to a scratch folder: a player's own stay untouched.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / fmt::format("lodestone-bot-{}", ::getpid());
    std::filesystem::create_directories(scratch);
    const std::uint32_t seed = line.play.seed.value_or(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::vector<LevelResult> results;
    int code = ExitOk;
    try {
        OpenDataDirectory(scratch);
        engine::AssetDatabase database(line.play.assetsDirectory);
        database.LoadAll();
        const LevelCounts counts = CountLevels(database, seed);
        const int last = line.botLast.value_or(counts.authored + counts.repeat);
        const Interruption::FrameLoop loop;
        for (int level = line.botFirst; level <= last && !Interruption::Requested(); ++level) {
            StoreProgress(level, counts);
            LevelResult& result = results.emplace_back(LevelResult{.level = level, .seed = seed});
            LevelRun run(database, seed);
            run.Boot();
            Autopilot pilot(line.botBadly ? Autopilot::Style::Badly : Autopilot::Style::Well);
            Play(run, pilot, result);
            fmt::print("level {}: {} after {:.1f} s of game time, {} throws, {} taken (seed {})\n", level,
                       result.won ? "won" : "lost", result.gameSeconds, result.throws, result.taken, seed);
            if (!result.won) {
                code = ExitFailure;
            }
        }
    } catch (const engine::AssetError& error) {
        fmt::print(stderr, "lodestone: bot: asset error: {}\n", error.what());
        code = ExitAssets;
    } catch (const engine::SetupError& error) {
        fmt::print(stderr, "lodestone: bot: set-up error: {}\n", error.what());
        code = ExitAssets;
    }
    if (line.botReport) {
        Report(results, *line.botReport);
    }
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return Interruption::Requested() ? 128 + Interruption::Signal() : code;
}

} // namespace lodestone
