/*
 * Carries the level sheet command from a hidden window to one written PNG. Window, scratch folder
 * and assets are set up in that order, then each level in the range is named in the stored
 * progress and drawn by LevelSheet, which keeps the tiles in memory until the single write at the
 * end. Each failure prints its reason to stderr and picks the exit code.
 */
#include "apps/lodestone/LevelSheetCommand.h"

#include "apps/lodestone/Interruption.h"
#include "apps/lodestone/LevelSheet.h"
#include "apps/lodestone/ScratchFolder.h"
#include "game/play/GameSession.h"
#include "game/play/LevelRun.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/AssetError.h"
#include "engine/core/Log.h"
#include "engine/core/SetupError.h"

#include <algorithm>
#include <fmt/format.h>

namespace lodestone {
namespace {

// The level counts are read with the seed the sheet draws with.
constexpr std::uint32_t SheetSeed = 1;

} // namespace

int RunLevelSheet(const CommandLine& line) {
    Interruption::Watch();
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    engine::Result<std::unique_ptr<LevelSheet>> opened = LevelSheet::Open();
    if (!opened) {
        fmt::print(stderr, "lodestone: level sheet: no window to draw in ({})\n", opened.Error().message);
        return ExitFailure;
    }
    const std::unique_ptr<LevelSheet> sheet = std::move(opened).Value();
    const engine::Result<ScratchFolder> scratch = ScratchFolder::Make("lodestone-sheet");
    if (!scratch) {
        fmt::print(stderr, "lodestone: level sheet: {}\n", scratch.Error().message);
        return ExitFailure;
    }
    // Must come before StoreProgress, so the progress written for each level lands in the scratch
    // folder.
    if (const engine::Result<void> opened = OpenDataDirectory(scratch->Path()); !opened) {
        fmt::print(stderr, "lodestone: level sheet: {}\n", opened.Error().message);
        return ExitFailure;
    }
    try {
        engine::AssetDatabase database(line.play.assetsDirectory);
        database.LoadAll();
        if (line.play.level) {
            PlayLevelFile(database, *line.play.level);
        }
        const LevelCounts counts = CountLevels(database, SheetSeed);
        // A level file is one level.
        const int total = line.play.level ? 1 : counts.authored + counts.repeat;
        // With 30 levels, a range of 28-40 ends at 30 and draws three; without a last level the
        // range runs to the total.
        const int last = std::min(line.levelLast.value_or(total), total);
        const Interruption::FrameLoop loop;
        for (int level = line.levelFirst; level <= last && !Interruption::Requested(); ++level) {
            // Add boots whatever level the progress names and uses its number only as a label, so
            // the progress has to be stored first.
            StoreProgress(level, counts);
            sheet->Add(database, level);
        }
    } catch (const engine::AssetError& error) {
        fmt::print(stderr, "lodestone: level sheet: asset error: {}\n", error.what());
        return ExitAssets;
    } catch (const engine::SetupError& error) {
        fmt::print(stderr, "lodestone: level sheet: set-up error: {}\n", error.what());
        return ExitAssets;
    }
    // An interrupted run writes no sheet, even if some levels are drawn; SIGINT (2) gives exit
    // code 130.
    if (Interruption::Requested()) {
        return 128 + Interruption::Signal();
    }
    // Reached when the first level lies past the total, so the loop never ran.
    if (sheet->Levels() == 0) {
        fmt::print(stderr, "lodestone: level sheet: no level in {}-{}\n", line.levelFirst,
                   line.levelLast.value_or(line.levelFirst));
        return ExitUsage;
    }
    const engine::Result<SheetSize> written = sheet->Write(line.sheetOutput);
    if (!written) {
        fmt::print(stderr, "lodestone: level sheet: {}\n", written.Error().message);
        return ExitFailure;
    }
    fmt::print("level sheet: {} levels in {} ({} x {})\n", sheet->Levels(), line.sheetOutput.string(),
               written->width, written->height);
    return ExitOk;
}

} // namespace lodestone
