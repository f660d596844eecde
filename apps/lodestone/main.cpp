/*
 * Parses the command line, registers the game's types and hands control to the one command that
 * was named, whose return value becomes the process's exit code.
 */
#include "apps/lodestone/AssetCommands.h"
#include "apps/lodestone/BotCommand.h"
#include "apps/lodestone/CommandLine.h"
#include "apps/lodestone/GenerateCommand.h"
#include "apps/lodestone/LevelSheetCommand.h"
#include "apps/lodestone/NavCommands.h"
#include "apps/lodestone/PlayCommand.h"
#include "apps/lodestone/SoundCommands.h"
#include "game/GameModules.h"

#include <exception>
#include <fmt/format.h>

int main(int argc, char** argv) {
    const engine::Result<lodestone::CommandLine, lodestone::EarlyExit> parsed =
        lodestone::ParseCommandLine(argc, argv);
    if (!parsed) {
        // A parse that ends the run brings its own exit code, and no types are registered.
        return parsed.Error().exitCode;
    }
    const lodestone::CommandLine& line = *parsed;
    try {
        // Comes before the switch so that each command finds the types registered, and inside the
        // try so that an exception thrown here is reported too.
        GameModules().RegisterTypes();
        switch (line.command) {
        case lodestone::Command::AssetNew:
            return lodestone::RunAssetNew(line);
        case lodestone::Command::AssetCheck:
            return lodestone::RunAssetCheck(line);
        case lodestone::Command::Check:
            return lodestone::RunCheck(line);
        case lodestone::Command::Bot:
            return lodestone::RunBot(line);
        case lodestone::Command::LevelSheet:
            return lodestone::RunLevelSheet(line);
        case lodestone::Command::LevelGenerate:
            return lodestone::RunLevelGenerate(line);
        case lodestone::Command::NavBake:
            return lodestone::RunNavBake(line);
        case lodestone::Command::SoundBake:
            return lodestone::RunSoundBake(line);
        case lodestone::Command::Play:
            // Play leaves the switch for the return below it, which gives the function a result on
            // every path.
            break;
        }
        return lodestone::RunPlay(line.play);
    } catch (const std::exception& error) {
        // Without this catch an exception would end the process through std::terminate instead of
        // with ExitFailure.
        fmt::print(stderr, "lodestone: {}\n", error.what());
        return lodestone::ExitFailure;
    }
}
