#include "apps/lodestone/BotCommand.h"

#include "apps/lodestone/Interruption.h"
#include "apps/lodestone/LevelPlay.h"
#include "apps/lodestone/ScratchFolder.h"
#include "apps/lodestone/StateHash.h"
#include "game/play/Autopilot.h"
#include "game/play/GameSession.h"
#include "game/play/LevelRun.h"

#include "engine/core/DataDirectory.h"
#include "engine/core/SceneObject.h"
#include "game/frame/Consts.h"
#include "game/gameplay/PlayerController.h"
#include "game/ui/UImanager.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/AssetError.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/SetupError.h"

#include <chrono>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace lodestone {
namespace {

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
    run.Step();
    pilot.TapButtonOn(run.world, panel);
    for (int frame = 0; frame < MoveOnFrames; ++frame) {
        run.Step();
        if (!leaving && run.world.FindObjectOfType<PlayerController>() != nullptr) {
            return true;
        }
    }
    return false;
}

// Whether the report may be written at `file`: it goes to a new name or over a regular file, never
// through a link or into a device, and into a folder that is there. The error is a phrase that
// follows the file's name.
engine::Result<void> ReportWritable(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
    if (std::filesystem::is_symlink(status)) {
        return engine::Error{"is a symbolic link"};
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return engine::Error{"is there and is not a regular file"};
    }
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (!std::filesystem::is_directory(folder, error)) {
        return engine::Error{fmt::format("the folder {} does not exist", folder.string())};
    }
    return {};
}

// Writes the report atomically; false, with a message, when it cannot be written.
bool Report(const std::vector<LevelResult>& results, const std::filesystem::path& file) {
    nlohmann::ordered_json report = nlohmann::ordered_json::array();
    for (const LevelResult& result : results) {
        report.push_back({{"level", result.level},
                          {"won", result.won},
                          {"gameSeconds", result.gameSeconds},
                          {"throws", result.throws},
                          {"taken", result.taken},
                          {"enemies", result.enemies},
                          {"packs", result.packs},
                          {"walkedMetres", result.walkedMetres},
                          {"seed", result.seed},
                          {"residentKiB", result.residentKiB}});
        if (result.progressSaved) {
            report.back()["progressSaved"] = *result.progressSaved;
        }
    }
    if (const engine::Result<void> writable = ReportWritable(file); !writable) {
        fmt::print(stderr, "lodestone: bot: the report {} {}; it was not written\n", file.string(),
                   writable.Error().message);
        return false;
    }
    if (const engine::Result<void> written = engine::WriteFileAtomically(file, report.dump(2) + "\n");
        !written) {
        fmt::print(stderr, "lodestone: bot: {}\n", written.Error().message);
        return false;
    }
    return true;
}

void Print(const LevelResult& result) {
    fmt::print(
        "level {}: {} after {:.1f} s of game time, {} throws, {} taken, {:.0f} m walked, {} enemies in {} "
        "packs (seed {}){}\n",
        result.level, result.won ? "won" : "lost", result.gameSeconds, result.throws, result.taken,
        result.walkedMetres, result.enemies, result.packs, result.seed,
        result.progressSaved && !*result.progressSaved ? "; the progress saved is wrong" : "");
}

// What the bot was asked to play and how.
struct BotPlan {
    int first = 1;
    int last = 1;
    std::uint32_t seed = 0;
    Autopilot::Style style = Autopilot::Style::Well;
    const PlayOptions* play = nullptr;
    // Where the one world's input goes, when it is recorded.
    RunRecorder* recorder = nullptr;
};

// A world ready to play `first`, recording its input from the first frame when asked.
std::unique_ptr<LevelRun> StartWorld(engine::AssetDatabase& database, const LevelCounts& counts, int first,
                                     const BotPlan& plan) {
    StoreProgress(first, counts);
    auto run = std::make_unique<LevelRun>(database, plan.seed);
    if (plan.recorder != nullptr) {
        run->StartRecording(*plan.recorder);
    }
    run->Boot();
    return run;
}

// Prints the world's state hash and ends its recording, as a play run does at its end; false when the
// recording could not all be written.
bool EndWorld(LevelRun& run, const BotPlan& plan) {
    if (plan.play->stateHash) {
        fmt::print("state hash: {:016x}\n", StateHash(run.world));
    }
    return run.FinishRecording();
}

// Each level in a world of its own, started at it.
int PlayEach(engine::AssetDatabase& database, const LevelCounts& counts, const BotPlan& plan,
             std::vector<LevelResult>& results) {
    int code = ExitOk;
    for (int level = plan.first; level <= plan.last && !Interruption::Requested(); ++level) {
        LevelResult& result = results.emplace_back(LevelResult{.level = level, .seed = plan.seed});
        const std::unique_ptr<LevelRun> run = StartWorld(database, counts, level, plan);
        Autopilot pilot(plan.style);
        PlayLevel(*run, pilot, result);
        result.residentKiB = ResidentKiB();
        Print(result);
        code = result.won ? code : ExitFailure;
        code = EndWorld(*run, plan) ? code : ExitFailure;
    }
    return code;
}

// One world from the first level on, as a person plays: Next after a win, Restart after a loss.
int PlayOn(engine::AssetDatabase& database, const LevelCounts& counts, const BotPlan& plan,
           std::vector<LevelResult>& results) {
    const std::unique_ptr<LevelRun> world = StartWorld(database, counts, plan.first, plan);
    LevelRun& run = *world;
    int code = ExitOk;
    int lossesInARow = 0;
    for (int level = plan.first; level <= plan.last && !Interruption::Requested();) {
        LevelResult& result = results.emplace_back(LevelResult{.level = level, .seed = plan.seed});
        Autopilot pilot(plan.style);
        PlayLevel(run, pilot, result);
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
    return EndWorld(run, plan) ? code : ExitFailure;
}

} // namespace

int RunBot(const CommandLine& line) {
    if (line.play.inputScript || line.play.replay) {
        fmt::print(stderr,
                   "lodestone: bot: --input and --replay do not apply: the bot makes its own input\n");
        return ExitUsage;
    }
    // A recording replays one world; levels played each in a world of their own are not one run.
    if (line.play.recordInput && !line.botContinuous && line.levelLast != line.levelFirst) {
        fmt::print(stderr, "lodestone: bot: --record-input records one world: name one level (--levels N) "
                           "or play on (--continuous)\n");
        return ExitUsage;
    }
    if (line.botReport) {
        if (const engine::Result<void> writable = ReportWritable(*line.botReport); !writable) {
            fmt::print(stderr, "lodestone: bot: the report {} {}; nothing was played\n",
                       line.botReport->string(), writable.Error().message);
            return ExitFailure;
        }
    }
    // Made before anything plays, so a run that cannot be recorded does not start.
    std::optional<RunRecorder> recorder;
    if (line.play.recordInput) {
        engine::Result<RunRecorder> created = RunRecorder::Create(*line.play.recordInput);
        if (!created) {
            fmt::print(stderr, "lodestone: --record-input: {}\n", created.Error().message);
            return ExitFailure;
        }
        recorder.emplace(std::move(created).Value());
    }
    Interruption::Watch();
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    // The bot's progress and journals go to a scratch folder: a player's own stay untouched.
    const engine::Result<ScratchFolder> scratchFolder = ScratchFolder::Make("lodestone-bot");
    if (!scratchFolder) {
        fmt::print(stderr, "lodestone: bot: {}\n", scratchFolder.Error().message);
        return ExitFailure;
    }
    const std::filesystem::path& scratch = scratchFolder->Path();
    const std::uint32_t seed = line.play.seed.value_or(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::vector<LevelResult> results;
    int code = ExitOk;
    if (const engine::Result<void> opened = OpenDataDirectory(scratch); !opened) {
        fmt::print(stderr, "lodestone: bot: {}\n", opened.Error().message);
        return ExitFailure;
    }
    try {
        engine::AssetDatabase database(line.play.assetsDirectory);
        database.LoadAll();
        if (line.play.level) {
            PlayLevelFile(database, *line.play.level);
        }
        const LevelCounts counts = CountLevels(database, seed);
        // A level file is one level, played once unless more are asked for.
        const int last = line.play.level ? line.levelFirst : counts.authored + counts.repeat;
        const BotPlan plan{.first = line.levelFirst,
                           .last = line.levelLast.value_or(last),
                           .seed = seed,
                           .style = line.botBadly ? Autopilot::Style::Badly : Autopilot::Style::Well,
                           .play = &line.play,
                           .recorder = recorder ? &*recorder : nullptr};
        const Interruption::FrameLoop loop;
        code = line.botContinuous ? PlayOn(database, counts, plan, results)
                                  : PlayEach(database, counts, plan, results);
    } catch (const engine::AssetError& error) {
        fmt::print(stderr, "lodestone: bot: asset error: {}\n", error.what());
        code = ExitAssets;
    } catch (const engine::SetupError& error) {
        fmt::print(stderr, "lodestone: bot: set-up error: {}\n", error.what());
        code = ExitAssets;
    }
    if (line.botReport && !Report(results, *line.botReport)) {
        code = ExitFailure;
    }
    return Interruption::Requested() ? 128 + Interruption::Signal() : code;
}

} // namespace lodestone
