#pragma once

#include "apps/lodestone/ExitCode.h"
#include "apps/lodestone/WindowOptions.h"

#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace lodestone {

// What the command line asked for.
struct PlayOptions {
    bool headless = false;
    // 1 to 600,000,000.
    std::optional<long> frames;
    // Finite, above 0 and at most 10,000,000.
    std::optional<double> seconds;
    std::optional<unsigned> seed;
    std::optional<std::filesystem::path> dataDirectory;
    std::filesystem::path assetsDirectory;
    std::string logLevel = "info";
    // "x,y,w,h" in pixels from the bottom-left: a phone's safe area simulated
    // on desktop (four finite numbers, w and h above 0; cut to the screen when played).
    std::optional<std::string> safeArea;
    // A level file (a LevelContent) to play instead of the level the progress names, with the files
    // beside it standing in for the assets' level files of the same names (see PlayLevelFile).
    std::optional<std::filesystem::path> level;
    // A scene to open instead of the boot scene ("sandbox/physics" opens assets/sandbox/physics.json).
    std::optional<std::string> scene;
    // A scripted input stream (engine::InputScript JSON) fed into the input queue before each frame.
    std::optional<std::filesystem::path> inputScript;
    // Every input event of the run, with its frame and the seed, written here at its end.
    std::optional<std::filesystem::path> recordInput;
    // A recording to play back, with its seed: the run repeats exactly.
    std::optional<std::filesystem::path> replay;
    // Print a hash of every object's pose and of the play state at the end of the run.
    bool stateHash = false;
    // No sound at all, whatever the sound preference says.
    bool mute = false;
    // The run's mix goes into a recording, written here as a WAV file at its end (no device is opened).
    std::optional<std::filesystem::path> audioOut;
    WindowOptions window;
};

enum class Command { Play, AssetNew, AssetCheck, Check, NavBake, SoundBake, Bot, LevelSheet, LevelGenerate };

struct CommandLine {
    Command command = Command::Play;
    PlayOptions play;
    // For `asset new`: the asset menu entry and the target path.
    std::string menuEntry;
    std::string assetPath;
    // For `nav bake`: the template to bake (or every level, with --all) and the output file.
    std::string navTemplate;
    std::optional<std::string> navOutput;
    bool navAll = false;
    // For `sound bake`: the sound asset and the WAV file to write.
    std::string soundAsset;
    std::optional<std::string> soundOutput;
    // For `bot` and `level sheet`: the levels to take (FROM-TO; every level when no end is given).
    int levelFirst = 1;
    std::optional<int> levelLast;
    // For `bot`: the report file, and whether to play badly on purpose.
    std::optional<std::filesystem::path> botReport;
    bool botBadly = false;
    // Play level after level in one world through Next and Restart, as a person does.
    bool botContinuous = false;
    // For `level sheet`: the PNG to write.
    std::filesystem::path sheetOutput;
    // For `level generate`: the drafts' seed and difficulty (0 to 1), how many to keep, the chapter
    // (each in turn when none is named) and the folder they go to.
    std::uint32_t generateSeed = 0;
    double generateDifficulty = 0.0;
    int generateCount = 1;
    std::optional<std::string> generateChapter;
    std::filesystem::path generateOutput = "drafts";
};

// `level generate --count` takes at most this many drafts.
inline constexpr int MostDrafts = 50;

// Parses argv. Gives the command line, or the exit code to leave with (0
// after --help, ExitUsage after a usage error, which is printed).
engine::Result<CommandLine, EarlyExit> ParseCommandLine(int argc, char** argv);

} // namespace lodestone
