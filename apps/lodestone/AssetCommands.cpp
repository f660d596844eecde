/*
 * Creates new data asset files and checks the existing ones for the command line. Creating goes
 * from a menu entry to a reflected type, then to a target path, and on to a JSON file filled from
 * a default instance. Checking loads the assets, gathers problems as strings from several checkers
 * into one list, and prints them together at the end. Both paths turn failures into messages on
 * stderr and an exit code that the caller returns.
 */
#include "apps/lodestone/AssetCommands.h"

#include "apps/lodestone/LevelChecker.h"
#include "apps/lodestone/NavCommands.h"
#include "apps/lodestone/StartView.h"
#include "game/play/GameSession.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldJson.h"
#include "engine/core/AssetError.h"
#include "engine/core/Printable.h"
#include "engine/core/Reflection.h"
#include "game/frame/BaseLevelController.h"
#include "game/frame/LevelContent.h"

#include <cstdio>
#include <fmt/format.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace lodestone {
namespace {

// The file to create: a folder argument gets the class's default asset name.
std::filesystem::path TargetFile(const std::filesystem::path& assets, const std::string& argument,
                                 const engine::TypeInfo& type) {
    // A relative argument is taken from the assets folder, not from the working directory; an
    // absolute one is kept, and RunAssetNew rejects it later if it lies elsewhere.
    std::filesystem::path target =
        std::filesystem::path(argument).is_absolute() ? std::filesystem::path(argument) : assets / argument;
    // The trailing slash marks a folder that need not exist yet: with a default name of "Foo",
    // "enemies/" becomes enemies/Foo.json under the assets folder. Without the slash, only a
    // folder already on disk is treated as one.
    if (argument.ends_with('/') || std::filesystem::is_directory(target)) {
        target /= type.defaultAssetName + ".json";
    }
    return target.lexically_normal();
}

// Both paths are resolved through symbolic links as far as they exist, so a link that leads out of
// the folder counts as outside. With base /a, /a/b/c.json gives b/c.json and passes, while
// /x/c.json gives ../x/c.json and fails. Comparing the whole first component still accepts a file
// whose name merely begins with two dots.
bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& file) {
    const std::filesystem::path base = std::filesystem::weakly_canonical(folder);
    const std::filesystem::path relative = std::filesystem::weakly_canonical(file).lexically_relative(base);
    return !relative.empty() && *relative.begin() != ".." && !relative.is_absolute();
}

} // namespace

int RunAssetNew(const CommandLine& line) {
    const engine::TypeInfo* type = engine::TypeRegistry::Global().FindByMenuEntry(line.menuEntry);
    // A type can be registered without a factory for data assets; it is refused like an unknown
    // entry, because makeDataAsset is called below.
    if (type == nullptr || !type->makeDataAsset) {
        std::string known;
        for (const auto& candidate : engine::TypeRegistry::Global().All()) {
            if (!candidate->menuEntry.empty()) {
                known += "\n  " + candidate->menuEntry;
            }
        }
        fmt::print(stderr, "lodestone: no data asset has the menu entry \"{}\"; known entries:{}\n",
                   line.menuEntry, known);
        return ExitUsage;
    }
    const std::filesystem::path& assets = line.play.assetsDirectory;
    const std::filesystem::path target = TargetFile(assets, line.assetPath, *type);
    // This test must stay ahead of create_directories, so that a refused path leaves no new
    // folders behind.
    if (!IsInside(assets, target) || target.extension() != ".json") {
        fmt::print(stderr, "lodestone: {} is not a .json file inside the assets folder {}\n", target.string(),
                   assets.string());
        return ExitUsage;
    }
    std::filesystem::create_directories(target.parent_path());
    engine::Json document = engine::Json::object();
    document["type"] = type->name;
    // The instance handed to WriteFields holds only a raw pointer, so this shared_ptr has to
    // outlive that call.
    const std::shared_ptr<engine::DataAsset> defaults = type->makeDataAsset();
    // Merging keeps the "type" key set above; assigning the result would drop it.
    document.update(engine::WriteFields(*type, engine::Instance{.asset = defaults.get()}));
    const std::string text = document.dump(2) + "\n";
    // "x": created only if it does not exist yet, so an existing asset is never replaced.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(target.c_str(), "wx"), std::fclose);
    if (!file) {
        fmt::print(stderr, "lodestone: {} already exists or cannot be created; nothing was written\n",
                   target.string());
        return ExitFailure;
    }
    // fwrite may only fill the buffer, so a full disk can first show at the flush. The flush is
    // checked here because the result of the closing fclose is discarded.
    if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() || std::fflush(file.get()) != 0) {
        fmt::print(stderr, "lodestone: writing {} failed\n", target.string());
        return ExitFailure;
    }
    fmt::print("created {} ({})\n", target.string(), type->name);
    return ExitOk;
}

namespace {

// Loads every asset strictly, then reports the stale meshes and, when asked,
// each level's own problems.
int CheckAssets(const CommandLine& line, bool checkLevels) {
    engine::AssetDatabase database(line.play.assetsDirectory);
    try {
        const std::vector<std::string> loaded = database.LoadAll();
        // A level file kept anywhere is checked alone; otherwise every level of the assets folder.
        LevelList levels;
        if (line.play.level) {
            PlayLevelFile(database, *line.play.level);
            // This is a reference to the static, read after PlayLevelFile has run, so the two
            // lines must keep their order.
            const std::string& path = BaseLevelController::levelToPlay;
            std::shared_ptr<LevelContent> level = database.Load<LevelContent>(path);
            // The exception is caught at the end of this same function, so a file of another type
            // ends in ExitAssets like a failed load.
            if (!level) {
                throw engine::AssetError(line.play.level->string(), "/type",
                                         "expected a LevelContent to check");
            }
            levels.emplace_back(path, std::move(level));
        } else {
            levels = LevelAssets(database);
        }
        // The checker receives the command that matches the scope of this run: one level file, or
        // all levels.
        const std::string bakeCommand =
            line.play.level ? fmt::format("lodestone nav bake --level {}", line.play.level->string())
                            : "lodestone nav bake --all";
        std::vector<std::string> problems = CheckLevelNavMeshes(database, levels, bakeCommand);
        if (checkLevels) {
            // Findings are appended level by level instead of stopping at the first, so one run
            // shows them all.
            for (const auto& [path, level] : levels) {
                std::vector<std::string> found = CheckLevel(database, path, *level);
                problems.insert(problems.end(), found.begin(), found.end());
            }
            // The list already holds the mesh problems too, so a single stale mesh is enough to
            // skip the start views.
            if (problems.empty()) {
                // Booting the game needs levels that load and stand on their meshes.
                const std::vector<std::string> views = CheckStartViews(database);
                problems.insert(problems.end(), views.begin(), views.end());
            }
        }
        for (const std::string& problem : problems) {
            fmt::print(stderr, "lodestone: {}\n", engine::Printable(problem));
        }
        if (!problems.empty()) {
            return ExitAssets;
        }
        // The count covers everything LoadAll returned, even when just one level was checked.
        fmt::print("{} assets loaded from {} without problems{}\n", loaded.size(),
                   line.play.assetsDirectory.string(),
                   !checkLevels ? "" : (line.play.level ? ", the level checked" : ", every level checked"));
        return ExitOk;
    } catch (const engine::AssetError& error) {
        // An exception leaves the try block before the printing loop or during it, so problems
        // gathered but not yet printed are lost and this error is reported instead.
        fmt::print(stderr, "lodestone: asset error: {}\n", error.what());
        return ExitAssets;
    } catch (const nlohmann::json::exception& error) {
        // A reader let the JSON library's own error through; the folder is all that can be named.
        fmt::print(stderr, "lodestone: asset error: {} (reading the assets in {})\n", error.what(),
                   line.play.assetsDirectory.string());
        return ExitAssets;
    }
}

} // namespace

// Passing false ends the work after the mesh check: neither CheckLevel nor CheckStartViews runs.
int RunAssetCheck(const CommandLine& line) {
    return CheckAssets(line, false);
}

int RunCheck(const CommandLine& line) {
    return CheckAssets(line, true);
}

} // namespace lodestone
