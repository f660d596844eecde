/*
 * Declares the program's whole option grammar with CLI11, runs argv through it and gives back
 * either a filled CommandLine or an exit code. Options write straight into that value while the
 * parser runs, and validators attached to them reject bad values before the rest of the function
 * sees them. Level ranges are the exception: they stay text until the parse has succeeded and are
 * split afterwards. Which subcommand was parsed then picks the command, and with none of them the
 * default, playing, stands.
 */
#include "apps/lodestone/CommandLine.h"

#include "apps/lodestone/DraftChapters.h"
#include "apps/lodestone/NumberOptions.h"
#include "apps/lodestone/SafeAreaOption.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace lodestone {
namespace {

// A --levels value already checked by LevelRange(); none given means every level from the first.
void TakeLevels(const std::string& levels, CommandLine& line) {
    if (!levels.empty()) {
        // The dereference relies on LevelRange() having accepted the same text during the parse,
        // so an option whose string ends up here needs that validator. 3-7 sets levelFirst to 3
        // and levelLast to 7; an empty string leaves the defaults, 1 and no end.
        const auto range = ParseLevelRange(levels);
        line.levelFirst = range->first;
        line.levelLast = range->second;
    }
}

} // namespace

// The parser keeps references to the variables bound below, so line and the local level strings
// have to live until app.parse() has returned.
engine::Result<CommandLine, EarlyExit> ParseCommandLine(int argc, char** argv) {
    CLI::App app{"Lodestone: steer, magnetise and throw"};
    app.name("lodestone");
    CommandLine line;
    PlayOptions& play = line.play;
    // Set before the parse, so --assets replaces it only when given. The folder check applies to a
    // path from the command line, not to this default.
    play.assetsDirectory = LODESTONE_ASSETS_DIR;

    app.add_flag("--headless", play.headless, "Run without a window");
    // Limits bind to optionals: an absent option leaves the field empty, which stays distinct from
    // any number a user can pass.
    app.add_option("--frames", play.frames, "Stop after N frames")->check(WholeNumberUpTo(MaximumFrames));
    app.add_option("--seconds", play.seconds, "Stop after S seconds of play")
        ->check(FiniteNumberUpTo(MaximumSeconds));
    app.add_option("--seed", play.seed, "Seed of the random generator (default: from the clock)");
    app.add_option("--data-dir", play.dataDirectory,
                   "Where progress, preferences, the log and journals are kept "
                   "(default: $XDG_DATA_HOME/lodestone, else ~/.local/share/lodestone)");
    app.add_option("--assets", play.assetsDirectory, "The assets folder")->check(CLI::ExistingDirectory);
    app.add_option("--log-level", play.logLevel, "Lowest level written: info, warning or error")
        ->check(CLI::IsMember({"info", "warning", "error"}));

    // The validator only judges the text. What is stored is the string itself, so whoever uses
    // play.safeArea still has to take the four numbers out of it.
    app.add_option("--safe-area", play.safeArea, "Simulate a phone's safe area: x,y,w,h in pixels")
        ->check(CLI::Validator(SafeAreaOption::Check, "x,y,w,h"));
    AddWindowOptions(app, play.window, "--headless");

    app.add_option("--input", play.inputScript,
                   "Feed this input script (JSON pointer and stick events at frames or game seconds) "
                   "into the input queue; with --seed a run repeats exactly");
    app.add_option(
        "--record-input", play.recordInput,
        "Write every input event of the run with its frame, and the seed, to this file at its end");
    CLI::Option* replay = app.add_option("--replay", play.replay,
                                         "Play back a recording made with --record-input, with its seed");
    // A recording brings its own input and seed, so giving either beside it is a usage error.
    // CLI11 looks these names up at once, so --input and --seed must be registered above.
    replay->excludes("--input")->excludes("--seed");
    app.add_flag("--state-hash", play.stateHash,
                 "Print a hash of every object's pose and of the play state when the run ends");
    app.add_flag("--mute", play.mute, "No sound effects and no music, whatever the sound preference says");
    app.add_option("--audio-out", play.audioOut,
                   "Write the run's mix (44.1 kHz stereo) as a WAV file when it ends, instead of playing it");
    app.add_option("--level", play.level,
                   "Play this level file (a LevelContent) instead of the stored level; the files beside it "
                   "stand in for the level files of the same names")
        ->check(CLI::ExistingFile);
    app.add_option("--scene", play.scene, "Open this scene instead of the boot scene (e.g. sandbox/physics)");

    CLI::App* asset = app.add_subcommand("asset", "Asset tools");
    // Naming the group alone is a usage error, which is why the chain after the parse tests only
    // the subcommands inside it.
    asset->require_subcommand(1);
    // Options of the whole app (--assets, ...) may follow the subcommand.
    asset->fallthrough();
    // Created after fallthrough() because CLI11 copies that setting from the parent at creation.
    // Swapping the two would stop options of the whole app from being accepted after the inner
    // subcommand.
    CLI::App* create = asset->add_subcommand("new", "Create a data asset with its class's defaults");
    create->add_option("entry", line.menuEntry, "Asset menu entry, e.g. \"TarvelCore/Events/GameEvent\"")
        ->required();
    create
        ->add_option("path", line.assetPath,
                     "File (or folder, for the default asset name) inside the assets folder")
        ->required();
    CLI::App* check =
        asset->add_subcommand("check", "Load every asset strictly and report the first problem");

    CLI::App* checkAll = app.add_subcommand(
        "check", "Load every asset strictly and check every level for what would break it in play");
    checkAll->fallthrough();

    CLI::App* bot = app.add_subcommand("bot", "Play levels headless through the input queue and report");
    bot->fallthrough();
    // Kept as text because the option takes two forms, N and FROM-TO; TakeLevels() splits it once
    // the parse is over.
    std::string levels;
    bot->add_option("--levels", levels, "The levels to play: N or FROM-TO (default: every level)")
        ->check(LevelRange());
    bot->add_option("--report", line.botReport, "Write the results as a JSON array to this file");
    bot->add_flag("--badly", line.botBadly, "Walk up to the nearest pack and stand there, never throwing");
    bot->add_flag("--continuous", line.botContinuous,
                  "Play on in one world through the panels' Next and Restart, checking the saved progress");

    CLI::App* level = app.add_subcommand("level", "Level design tools");
    level->require_subcommand(1);
    level->fallthrough();
    CLI::App* sheet = level->add_subcommand(
        "sheet", "Draw every level's start view and a view from above into one PNG contact sheet");
    std::string sheetLevels;
    sheet->add_option("--levels", sheetLevels, "The levels to draw: N or FROM-TO (default: every level)")
        ->check(LevelRange());
    sheet->add_option("-o,--output", line.sheetOutput, "The PNG file to write")->required();

    CLI::App* generate = level->add_subcommand(
        "generate", "Draft levels from a chapter's building blocks, keeping those the bot proves");
    generate
        ->add_option("--seed", line.generateSeed, "The drafts' seed: the same options give the same files")
        ->required()
        ->check(WholeNumberBetween(0, 4294967295LL));
    generate->add_option("--difficulty", line.generateDifficulty, "From 0 (easiest) to 1 (hardest)")
        ->required()
        ->check(UnitInterval());
    generate->add_option("--count", line.generateCount, "How many drafts to keep")
        ->check(WholeNumberUpTo(MostDrafts));
    // Taken from the chapter table, so a chapter added there is accepted here without a second
    // list to keep in step.
    std::vector<std::string> chapterNames;
    for (const DraftChapter& chapter : DraftChapters()) {
        chapterNames.emplace_back(chapter.name);
    }
    generate
        ->add_option("--chapter", line.generateChapter,
                     "The chapter whose blocks to draft from (default: each in turn)")
        ->check(CLI::IsMember(chapterNames));
    generate->add_option("-o,--output", line.generateOutput,
                         "The folder the drafts and their contact sheet go to (default: drafts)");

    CLI::App* nav = app.add_subcommand("nav", "Navigation mesh tools");
    nav->require_subcommand(1);
    nav->fallthrough();
    CLI::App* bake = nav->add_subcommand("bake", "Bake the navigation mesh of a level template");
    CLI::Option* source =
        bake->add_option("template", line.navTemplate, "Level template inside the assets folder");
    CLI::Option* all = bake->add_flag("--all", line.navAll, "Bake every level that a LevelContent names");
    // CLI11 makes an exclusion count both ways. A template and --all contradict each other, and
    // --output names a single file, which cannot serve every level. That at least one source is
    // given is tested after the parse.
    source->excludes(all);
    bake->add_option("-o,--output", line.navOutput,
                     "The .navmesh file to write (a path from the working folder)")
        ->excludes(all);

    CLI::App* sound = app.add_subcommand("sound", "Sound tools");
    sound->require_subcommand(1);
    sound->fallthrough();
    CLI::App* soundBake = sound->add_subcommand("bake", "Synthesise a sound asset into a WAV file");
    soundBake->add_option("sound", line.soundAsset, "Sound asset inside the assets folder")->required();
    soundBake->add_option("-o,--output", line.soundOutput,
                          "The WAV file to write (default: beside the asset)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return EarlyExit{app.exit(help)};
    } catch (const CLI::ParseError& error) {
        // Called for its printing only: CLI11's own error number is dropped in favour of
        // ExitUsage.
        app.exit(error);
        return EarlyExit{ExitUsage};
    }
    // The first parsed subcommand in this chain decides. A new one needs a branch here, or the
    // program would play as if it had not been named.
    if (create->parsed()) {
        line.command = Command::AssetNew;
    } else if (check->parsed()) {
        line.command = Command::AssetCheck;
    } else if (checkAll->parsed()) {
        line.command = Command::Check;
    } else if (bot->parsed()) {
        line.command = Command::Bot;
        TakeLevels(levels, line);
    } else if (sheet->parsed()) {
        line.command = Command::LevelSheet;
        TakeLevels(sheetLevels, line);
    } else if (generate->parsed()) {
        line.command = Command::LevelGenerate;
    } else if (soundBake->parsed()) {
        line.command = Command::SoundBake;
    } else if (bake->parsed()) {
        // The parser has no rule for "one of these three", so it is tested by hand. --level
        // belongs to the whole app and arrives through fallthrough: "nav bake --level a.json"
        // passes with no template and no --all.
        if (line.navTemplate.empty() && !line.navAll && !line.play.level) {
            std::cerr << "nav bake: name a level template, pass --all or name a level file with --level\n";
            return EarlyExit{ExitUsage};
        }
        line.command = Command::NavBake;
    }
    return line;
}

} // namespace lodestone
