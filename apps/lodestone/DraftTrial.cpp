/*
 * Decides whether a draft is worth keeping by writing it out, baking its navigation mesh, checking
 * it and letting a bot play it. TryDraft runs these steps in order, as each reads what the one
 * before left on disk or in the database, and stops at the first failure with a reason in the
 * verdict. For every trial seed the bot must win when playing well and lose when playing badly.
 * The texts and mesh bytes are handed back through `files`, also for a rejected draft as far as
 * they were made.
 */
#include "apps/lodestone/DraftTrial.h"

#include "game/play/Autopilot.h"
#include "apps/lodestone/DraftLevel.h"
#include "game/play/LevelRun.h"
#include "apps/lodestone/NavCommands.h"
#include "apps/lodestone/StartView.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/AssetError.h"
#include "engine/core/AtomicFile.h"
#include "engine/nav/NavMeshData.h"
#include "game/frame/BaseLevelController.h"
#include "apps/lodestone/LevelChecker.h"
#include "game/frame/LevelContent.h"

#include <fmt/format.h>

namespace lodestone {
namespace {

// The level controller places the draft while the trial runs, and the stored levels again after it.
class PlayingDraft {
public:
    // Sets a static that outlives the trial; the destructor clears it on every way out of
    // TryDraft, exceptions included.
    explicit PlayingDraft(const std::string& level) { BaseLevelController::levelToPlay = level; }
    ~PlayingDraft() { BaseLevelController::levelToPlay.clear(); }
    // Not copyable, since a copy going out of scope would clear the level while the trial is still
    // using it.
    PlayingDraft(const PlayingDraft&) = delete;
    PlayingDraft& operator=(const PlayingDraft&) = delete;
};

// A failed write throws instead of rejecting the draft: TryDraft calls this outside its try block,
// so the error passes on to its caller.
void Write(const std::filesystem::path& file, const std::string& contents) {
    if (const engine::Result<void> written = engine::WriteFileAtomically(file, contents); !written) {
        throw engine::AssetError(file.filename().string(), "", written.Error().message);
    }
}

std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& problem : problems) {
        text += (text.empty() ? "" : "; ") + problem;
    }
    return text;
}

LevelResult Play(engine::AssetDatabase& database, std::uint32_t seed, Autopilot::Style style) {
    // Progress is stored before the run is built and booted. Each play gets its own run and pilot,
    // so the well and the badly played games of one seed both start from the beginning.
    StoreProgress(1, {1, 1});
    LevelRun run(database, seed);
    run.Boot();
    Autopilot pilot(style);
    LevelResult result{.level = 1, .seed = seed};
    PlayLevel(run, pilot, result);
    return result;
}

} // namespace

DraftVerdict TryDraft(engine::AssetDatabase& database, const std::filesystem::path& staging,
                      const std::string& name, const DraftLevel& level, DraftFiles& files) {
    // The mesh stays empty until it has been baked and read back, so a draft rejected before then
    // returns without one.
    files = {
        .name = name, .level = LevelContentText(name), .levelTemplate = TemplateText(level), .navMesh = {}};
    // The database knows the files by these paths while they are written straight into `staging`,
    // so that folder has to be where the database looks for levels/.
    const std::string levelPath = "levels/" + name + ".json";
    const std::string templatePath = "levels/" + name + "Template.json";
    // An earlier candidate of the same name was read from these files; this one is read afresh.
    database.Forget(levelPath);
    database.Forget(templatePath);
    Write(staging / (name + ".json"), files.level);
    Write(staging / (name + "Template.json"), files.levelTemplate);

    DraftVerdict verdict;
    try {
        // The bake loads the template through the database, so the template must already be
        // written. Only an AssetError counts against the draft; other exceptions pass through.
        BakeLevelNavMesh(database, templatePath).Save(staging / (name + ".navmesh"), name + ".navmesh");
    } catch (const engine::AssetError& error) {
        verdict.reason = fmt::format("its navigation mesh cannot be baked: {}", error.what());
        return verdict;
    }
    engine::Result<std::string, engine::ReadError> navMesh =
        engine::ReadWholeFile(staging / (name + ".navmesh"));
    if (!navMesh) {
        verdict.reason = fmt::format("its navigation mesh cannot be read back: {}", navMesh.Error().message);
        return verdict;
    }
    files.navMesh = std::move(navMesh).Value();

    std::vector<std::string> problems =
        CheckLevel(database, levelPath, *database.Load<LevelContent>(levelPath));
    // Has to exist before the start view check and live through the plays below, so it stands at
    // function scope and not inside the if.
    const PlayingDraft playing(levelPath);
    // The start view is looked at only when the level check found nothing.
    if (problems.empty()) {
        CheckStartView(database, 1, {1, 1}, name, problems);
    }
    if (!problems.empty()) {
        verdict.reason = fmt::format("the check finds: {}", Joined(problems));
        return verdict;
    }
    for (const std::uint32_t seed : TrialSeeds) {
        const LevelResult well = Play(database, seed, Autopilot::Style::Well);
        if (!well.won) {
            verdict.reason = fmt::format("the bot did not win it within {:.0f} s with seed {} ({} throws, {} "
                                         "enemies and boxes taken)",
                                         LevelSeconds, seed, well.throws, well.taken);
            return verdict;
        }
        const LevelResult badly = Play(database, seed, Autopilot::Style::Badly);
        // Not losing covers two cases, a win and a bot still standing when the play ended, and the
        // reason tells them apart.
        if (!badly.lost) {
            verdict.reason =
                fmt::format("the bot playing badly with seed {} was not caught ({} after {:.1f} s)", seed,
                            badly.won ? "it won" : "still standing", badly.gameSeconds);
            return verdict;
        }
        // The hardest of the runs stands for the draft.
        verdict.well = well.gameSeconds > verdict.well.gameSeconds ? well : verdict.well;
        // Picked separately from `well`, so the two may come from different seeds. Of badly played
        // runs lasting 20 s and 35 s the 35 s one is kept; on a tie the earlier stays.
        verdict.badly = badly.gameSeconds > verdict.badly.gameSeconds ? badly : verdict.badly;
    }
    // Reached only after every seed has passed both plays.
    verdict.kept = true;
    return verdict;
}

} // namespace lodestone
