/*
 * Drafts levels from a seed, tries each one, and writes the passing ones out only when the full
 * number is reached. RunLevelGenerate sets up signal watching, the output folder, a scratch folder
 * and the asset database, then calls Draft and WriteDrafts. Draft holds the passing files in
 * memory while the trials work in the staging folder, which the database lays over its levels
 * folder. WriteDrafts copies them out, draws the contact sheet and saves the manifest last.
 */
#include "apps/lodestone/GenerateCommand.h"

#include "apps/lodestone/DraftBlocks.h"
#include "apps/lodestone/DraftChapters.h"
#include "apps/lodestone/DraftFolder.h"
#include "apps/lodestone/DraftRandom.h"
#include "apps/lodestone/DraftTrial.h"
#include "game/play/GameSession.h"
#include "apps/lodestone/Interruption.h"
#include "game/play/LevelRun.h"
#include "apps/lodestone/LevelSheet.h"
#include "apps/lodestone/ScratchFolder.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/AssetError.h"
#include "engine/core/Log.h"
#include "engine/core/SetupError.h"
#include "game/frame/BaseLevelController.h"

#include <fmt/format.h>

namespace lodestone {
namespace {

// Candidates tried for each draft asked for before the generator gives up.
constexpr int CandidatesPerDraft = 10;

// Numbers start at 1, so seed 7 names its second draft Draft7_2; the callers add the file
// suffixes.
std::string DraftName(std::uint32_t seed, int number) {
    return fmt::format("Draft{}_{}", seed, number);
}

std::string SheetName(std::uint32_t seed) {
    return fmt::format("Draft{}_sheet.png", seed);
}

// Every file the run may write, refused before any work when one of them is not the generator's own.
engine::Result<void> MayWriteAll(const DraftFolder& folder, const CommandLine& line) {
    // One sheet and three files per draft: a count of 2 gives 7 names to check.
    std::vector<std::string> names{SheetName(line.generateSeed)};
    for (int number = 1; number <= line.generateCount; ++number) {
        const std::string name = DraftName(line.generateSeed, number);
        names.insert(names.end(), {name + ".json", name + "Template.json", name + ".navmesh"});
    }
    for (const std::string& name : names) {
        if (engine::Result<void> allowed = folder.MayWrite(name); !allowed) {
            return allowed;
        }
    }
    return {};
}

// Prints one line per candidate. `name` shows only for a kept one, since a dropped candidate
// leaves its name to the next.
void Report(int candidate, const DraftLevel& level, const DraftVerdict& verdict, const std::string& name) {
    if (verdict.kept) {
        fmt::print(
            "candidate {} ({}, {} enemies in {} packs): kept as {}: won in {:.1f} s at most with {} throws, "
            "lost played badly in {:.1f} s at most\n",
            candidate, level.chapter, level.EnemyCount(), level.packs.size(), name, verdict.well.gameSeconds,
            verdict.well.throws, verdict.badly.gameSeconds);
    } else {
        fmt::print("candidate {} ({}, {} enemies in {} packs): dropped: {}\n", candidate, level.chapter,
                   level.EnemyCount(), level.packs.size(), verdict.reason);
    }
}

// Tries candidates until `line.generateCount` drafts are kept or the attempts run out.
std::vector<DraftFiles> Draft(engine::AssetDatabase& database, const std::filesystem::path& staging,
                              const CommandLine& line) {
    const DraftDifficulty difficulty = DifficultyAt(line.generateDifficulty);
    const DraftChapter* chosen = line.generateChapter ? FindDraftChapter(*line.generateChapter) : nullptr;
    const std::span<const DraftChapter> chapters = DraftChapters();
    std::vector<DraftFiles> kept;
    // The limit covers the whole run, not each draft: for 3 drafts up to 30 candidates are tried,
    // and one hard draft may use more than 10 of them.
    const int attempts = CandidatesPerDraft * line.generateCount;
    for (int candidate = 0; candidate < attempts && static_cast<int>(kept.size()) < line.generateCount &&
                            !Interruption::Requested();
         ++candidate) {
        // Name and chapter follow the number of kept drafts, so after a drop the next candidate
        // takes the same ones again. With seed 7 and, say, 3 chapters, the picks run (7 + 0) % 3 =
        // 1, then 2, then 0 as drafts are kept.
        const int number = static_cast<int>(kept.size()) + 1;
        // Without a chosen chapter, each draft asked for takes the next chapter, from one the seed picks.
        const DraftChapter& chapter =
            chosen != nullptr ? *chosen : chapters[(line.generateSeed + kept.size()) % chapters.size()];
        // Derived from the candidate index, which grows with each try, and not from the draft
        // number, which stays the same after a drop.
        const std::uint64_t seed = CandidateSeed(line.generateSeed, static_cast<std::uint64_t>(candidate));
        const DraftLevel level = MakeDraft(chapter, difficulty, seed);
        const std::string name = DraftName(line.generateSeed, number);
        DraftFiles files;
        DraftVerdict verdict;
        try {
            verdict = TryDraft(database, staging, name, level, files);
        } catch (const engine::SetupError& error) {
            // The verdict still holds its default of not kept here, so a draft that throws
            // SetupError costs one candidate and the loop goes on.
            verdict.reason = fmt::format("it does not play: {}", error.what());
        }
        Report(candidate + 1, level, verdict, name);
        if (verdict.kept) {
            kept.push_back(std::move(files));
        }
    }
    return kept;
}

// Writes the drafts, their contact sheet and the manifest; the exit code.
int WriteDrafts(DraftFolder& folder, const std::vector<DraftFiles>& drafts, engine::AssetDatabase& database,
                const CommandLine& line) {
    // The pairs hold pointers into `drafts`, so the file contents are not copied. The first failed
    // write ends the command before the sheet and the manifest.
    for (const DraftFiles& draft : drafts) {
        for (const auto& [suffix, contents] :
             {std::pair{".json", &draft.level}, std::pair{"Template.json", &draft.levelTemplate},
              std::pair{".navmesh", &draft.navMesh}}) {
            if (const engine::Result<void> written = folder.Write(draft.name + suffix, *contents); !written) {
                fmt::print(stderr, "lodestone: level generate: {}\n", written.Error().message);
                return ExitFailure;
            }
        }
    }
    // The sheet is optional: where no window opens, a message is printed and the manifest is still
    // saved.
    const engine::Result<std::unique_ptr<LevelSheet>> sheet = LevelSheet::Open();
    if (!sheet) {
        fmt::print(stderr, "lodestone: level generate: no contact sheet: no window to draw in ({})\n",
                   sheet.Error().message);
    } else {
        for (std::size_t i = 0; i < drafts.size(); ++i) {
            // The level to play is static state of the game's controller, so it is set for each
            // draft before Add and cleared after the loop. The path under levels/ leads through
            // the overlay to the staging folder.
            BaseLevelController::levelToPlay = "levels/" + drafts[i].name + ".json";
            StoreProgress(1, {1, 1});
            (*sheet)->Add(database, static_cast<int>(i) + 1);
        }
        BaseLevelController::levelToPlay.clear();
        const std::string name = SheetName(line.generateSeed);
        if (const engine::Result<SheetSize> written = (*sheet)->Write(folder.Path() / name); !written) {
            fmt::print(stderr, "lodestone: level generate: the contact sheet: {}\n", written.Error().message);
            return ExitFailure;
        }
        // LevelSheet writes the picture itself, not through DraftFolder::Write, so the folder is
        // told of it here, before the manifest is saved.
        if (const engine::Result<void> adopted = folder.Adopt(name); !adopted) {
            fmt::print(stderr, "lodestone: level generate: {}\n", adopted.Error().message);
            return ExitFailure;
        }
    }
    if (const engine::Result<void> saved = folder.SaveManifest(); !saved) {
        fmt::print(stderr, "lodestone: level generate: {}\n", saved.Error().message);
        return ExitFailure;
    }
    // Takes the first draft for the example path, so `drafts` must not be empty.
    fmt::print("level generate: {} drafts in {} (play one with `lodestone --level {}`)\n", drafts.size(),
               folder.Path().string(), (folder.Path() / (drafts.front().name + ".json")).string());
    return ExitOk;
}

} // namespace

int RunLevelGenerate(const CommandLine& line) {
    // Comes first because the signal mask passes only to threads started after it.
    Interruption::Watch();
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    engine::Result<DraftFolder> folder = DraftFolder::Open(line.generateOutput);
    if (!folder) {
        fmt::print(stderr, "lodestone: level generate: {}\n", folder.Error().message);
        return ExitFailure;
    }
    if (const engine::Result<void> allowed = MayWriteAll(*folder, line); !allowed) {
        fmt::print(stderr, "lodestone: level generate: {}\n", allowed.Error().message);
        return ExitFailure;
    }
    // The trials' progress and journals, and the drafts until they are kept, stay in a scratch folder.
    const engine::Result<ScratchFolder> scratch = ScratchFolder::Make("lodestone-generate");
    if (!scratch) {
        fmt::print(stderr, "lodestone: level generate: {}\n", scratch.Error().message);
        return ExitFailure;
    }
    const std::filesystem::path staging = scratch->Path() / "drafts";
    try {
        std::filesystem::create_directories(staging);
        if (const engine::Result<void> opened = OpenDataDirectory(scratch->Path() / "data"); !opened) {
            fmt::print(stderr, "lodestone: level generate: {}\n", opened.Error().message);
            return ExitFailure;
        }
        engine::AssetDatabase database(line.play.assetsDirectory);
        database.LoadAll();
        database.AddOverlay("levels", staging);
        // From here a signal lets Draft stop at its next check instead of ending the process at
        // once. The mark lasts until the try block is left, so WriteDrafts too gets up to
        // GraceSeconds to finish.
        const Interruption::FrameLoop loop;
        const std::vector<DraftFiles> drafts = Draft(database, staging, line);
        // Tested before the count, because an interrupted Draft returns a short list that would
        // otherwise be reported as too few passing. SIGINT is 2, so it leaves with 130.
        if (Interruption::Requested()) {
            return 128 + Interruption::Signal();
        }
        if (static_cast<int>(drafts.size()) < line.generateCount) {
            fmt::print(stderr,
                       "lodestone: level generate: only {} of {} drafts passed in {} candidates (seed {}, "
                       "difficulty {}); nothing was written: try another seed or difficulty\n",
                       drafts.size(), line.generateCount, CandidatesPerDraft * line.generateCount,
                       line.generateSeed, line.generateDifficulty);
            return ExitFailure;
        }
        return WriteDrafts(*folder, drafts, database, line);
    } catch (const engine::AssetError& failure) {
        fmt::print(stderr, "lodestone: level generate: asset error: {}\n", failure.what());
        return ExitAssets;
    } catch (const std::filesystem::filesystem_error& failure) {
        fmt::print(stderr, "lodestone: level generate: {}\n", failure.what());
        return ExitFailure;
    }
}

} // namespace lodestone
