#include "apps/lodestone/BotCommand.h"

#include "apps/lodestone/Autopilot.h"
#include "apps/lodestone/GameSession.h"
#include "apps/lodestone/Interruption.h"
#include "apps/lodestone/LevelRun.h"

#include "engine/core/DataDirectory.h"
#include "engine/core/SceneObject.h"
#include "game/frame/Consts.h"
#include "game/gameplay/PlayerController.h"
#include "game/ui/UImanager.h"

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
    // Playing on (--continuous): whether the saved progress named the next level after Next.
    std::optional<bool> progressSaved;
    // The process's resident memory when the level ended.
    long residentKiB = 0;
};

// A won level is left through Next, a lost one through Restart; a level lost this often in a row ends the
// run.
constexpr int MostLossesInARow = 3;
// Moving on places the next level within this many frames.
constexpr int MoveOnFrames = 120;

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

int StoredLevelNo() {
    std::ifstream file(engine::DataDirectory::File(Tarvel::Utils::Consts::LevelDataFileName));
    const nlohmann::json record = nlohmann::json::parse(file, nullptr, false);
    return record.is_object() && record.contains("currentLevelNo") &&
                   record["currentLevelNo"].is_number_integer()
               ? record["currentLevelNo"].get<int>()
               : 0;
}

// Presses the panel's button as a finger does and steps until the level
// controller has placed the level that follows (a new player); false when it does not.
bool MoveOn(LevelRun& run, Autopilot& pilot, const engine::SceneObject& panel) {
    const engine::Ref<PlayerController> leaving = run.world.FindObjectOfType<PlayerController>();
    if (!pilot.TapButtonOn(run.world, panel)) {
        return false;
    }
    run.world.Step(FrameSeconds);
    pilot.TapButtonOn(run.world, panel);
    for (int frame = 0; frame < MoveOnFrames; ++frame) {
        run.world.Step(FrameSeconds);
        if (!leaving && run.world.FindObjectOfType<PlayerController>() != nullptr) {
            return true;
        }
    }
    return false;
}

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
                          {"seed", result.seed},
                          {"residentKiB", result.residentKiB}});
        if (result.progressSaved) {
            report.back()["progressSaved"] = *result.progressSaved;
        }
    }
    std::ofstream(file) << report.dump(2) << "\n";
}

void Print(const LevelResult& result) {
    fmt::print("level {}: {} after {:.1f} s of game time, {} throws, {} taken (seed {}){}\n", result.level,
               result.won ? "won" : "lost", result.gameSeconds, result.throws, result.taken, result.seed,
               result.progressSaved && !*result.progressSaved ? "; the progress saved is wrong" : "");
}

// Each level in a world of its own, started at it.
int PlayEach(engine::AssetDatabase& database, const LevelCounts& counts, int first, int last,
             std::uint32_t seed, Autopilot::Style style, std::vector<LevelResult>& results) {
    int code = ExitOk;
    for (int level = first; level <= last && !Interruption::Requested(); ++level) {
        StoreProgress(level, counts);
        LevelResult& result = results.emplace_back(LevelResult{.level = level, .seed = seed});
        LevelRun run(database, seed);
        run.Boot();
        Autopilot pilot(style);
        Play(run, pilot, result);
        result.residentKiB = ResidentKiB();
        Print(result);
        code = result.won ? code : ExitFailure;
    }
    return code;
}

// One world from `first` on, as a person plays: Next after a win, Restart after a loss.
int PlayOn(engine::AssetDatabase& database, const LevelCounts& counts, int first, int last,
           std::uint32_t seed, Autopilot::Style style, std::vector<LevelResult>& results) {
    StoreProgress(first, counts);
    LevelRun run(database, seed);
    run.Boot();
    int code = ExitOk;
    int lossesInARow = 0;
    for (int level = first; level <= last && !Interruption::Requested();) {
        LevelResult& result = results.emplace_back(LevelResult{.level = level, .seed = seed});
        Autopilot pilot(style);
        Play(run, pilot, result);
        const UImanager* ui = run.world.FindObjectOfType<UImanager>();
        const bool movedOn = ui != nullptr && MoveOn(run, pilot, result.won ? *ui->WinPanel : *ui->LostPanel);
        result.residentKiB = ResidentKiB();
        if (result.won) {
            result.progressSaved = StoredLevelNo() == level + 1;
            lossesInARow = 0;
            ++level;
        } else {
            ++lossesInARow;
        }
        Print(result);
        if (!result.won || !result.progressSaved.value_or(true)) {
            code = ExitFailure;
        }
        if (!movedOn || lossesInARow >= MostLossesInARow) {
            break;
        }
    }
    return code;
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
        const Autopilot::Style style = line.botBadly ? Autopilot::Style::Badly : Autopilot::Style::Well;
        code = line.botContinuous ? PlayOn(database, counts, line.botFirst, last, seed, style, results)
                                  : PlayEach(database, counts, line.botFirst, last, seed, style, results);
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
