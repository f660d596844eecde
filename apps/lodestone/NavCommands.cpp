/*
 * Bakes navigation meshes from level templates and tells whether baked ones still match their
 * sources. Baking stores a hash of the collected geometry and the bake settings in the mesh file;
 * the check computes that hash again and compares. Problems with assets are thrown as AssetError,
 * which RunNavBake turns into a message and ExitAssets, while CheckLevelNavMeshes lets them pass
 * to its caller.
 */
#include "apps/lodestone/NavCommands.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/AssetError.h"
#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"
#include "game/frame/LevelContent.h"

#include <fmt/format.h>

namespace lodestone {
namespace {

constexpr const char* SettingsPath = "settings/NavBake.json";

// "levels/Level 1.json" -> "levels/Level 1.navmesh".
std::string DefaultOutput(const std::string& templatePath) {
    return std::filesystem::path(templatePath).replace_extension(".navmesh").generic_string();
}

std::shared_ptr<engine::NavBakeSettings> LoadSettings(engine::AssetDatabase& database) {
    auto settings = database.Load<engine::NavBakeSettings>(SettingsPath);
    // A null result is reported as a file of the wrong type, at its /type field.
    if (!settings) {
        throw engine::AssetError(SettingsPath, "/type", "expected NavBakeSettings");
    }
    return settings;
}

std::shared_ptr<engine::Template> LoadTemplate(engine::AssetDatabase& database, const std::string& path) {
    database.Locate(path, nullptr);
    auto source = database.Load<engine::Template>(path);
    if (!source) {
        throw engine::AssetError(path, "/type", "expected a Template or a Scene to bake");
    }
    return source;
}

void Bake(engine::AssetDatabase& database, const engine::NavBakeSettings& settings,
          const std::string& templatePath, const std::string& outputPath) {
    const engine::NavGeometry geometry = engine::CollectNavGeometry(*LoadTemplate(database, templatePath));
    // Resolved before the build, so an output path that Locate rejects ends the command before the
    // mesh is built.
    const std::filesystem::path output = database.Locate(outputPath, nullptr);
    engine::NavBakeResult baked = engine::BuildNavMesh(geometry, settings);
    if (!baked.Ok()) {
        throw engine::AssetError(templatePath, "", baked.error);
    }
    // Taken now because the next statement moves the data away, and the message at the end still
    // needs the size.
    const std::size_t bytes = baked.detourData.size();
    // The hash must cover the same geometry and settings that went into the build.
    // CheckLevelNavMeshes calls HashOf in the same way, so a change to its inputs here has to be
    // made there too.
    engine::NavMeshData(std::move(baked.detourData), engine::NavMeshData::HashOf(geometry, settings))
        .Save(output, outputPath);
    fmt::print("Baked {} from {} ({} triangles in, {} bytes of mesh)\n", outputPath, templatePath,
               geometry.TriangleCount(), bytes);
}

std::string LevelTemplatePath(const std::string& levelPath, const LevelContent& level) {
    // A template without an asset path is refused like a missing one, since baking loads it by
    // path and derives the default output name from it.
    if (!level.levelContent || level.levelContent->AssetPath().empty()) {
        throw engine::AssetError(levelPath, "/levelContent", "a level to bake needs its template");
    }
    return level.levelContent->AssetPath();
}

} // namespace

std::vector<std::pair<std::string, std::shared_ptr<LevelContent>>>
LevelAssets(engine::AssetDatabase& database) {
    std::vector<std::pair<std::string, std::shared_ptr<LevelContent>>> levels;
    for (const std::string& path : database.LoadAll()) {
        // Load gives null for an asset of another type, which is how the levels are picked out of
        // all the assets.
        if (auto level = database.Load<LevelContent>(path)) {
            levels.emplace_back(path, std::move(level));
        }
    }
    return levels;
}

int RunNavBake(const CommandLine& line) {
    engine::AssetDatabase database(line.play.assetsDirectory);
    try {
        const auto settings = LoadSettings(database);
        // ParseCommandLine has made sure that a template is named when --all is absent.
        if (!line.navAll) {
            Bake(database, *settings, line.navTemplate,
                 line.navOutput.value_or(DefaultOutput(line.navTemplate)));
            return ExitOk;
        }
        // The first AssetError ends the loop; meshes saved for earlier levels stay on disk.
        for (const auto& [path, level] : LevelAssets(database)) {
            const std::string source = LevelTemplatePath(path, *level);
            // The mesh path named by the level wins, because that is the file CheckLevelNavMeshes
            // looks for. A level with template "levels/Level 1.json" and no mesh path writes
            // "levels/Level 1.navmesh".
            Bake(database, *settings, source,
                 level->levelNavMesh.empty() ? DefaultOutput(source) : level->levelNavMesh);
        }
        return ExitOk;
    } catch (const engine::AssetError& error) {
        fmt::print(stderr, "lodestone: nav bake: {}\n", error.what());
        return ExitAssets;
    }
}

// Adds at most one problem for each level and goes on to the next, so one call lists all the
// meshes that are unnamed, absent or out of date. A level without a template still throws.
std::vector<std::string> CheckLevelNavMeshes(engine::AssetDatabase& database) {
    std::vector<std::string> problems;
    const auto levels = LevelAssets(database);
    // Returns before the bake settings are loaded, so an assets folder without levels needs no
    // settings file.
    if (levels.empty()) {
        return problems;
    }
    const auto settings = LoadSettings(database);
    for (const auto& [path, level] : levels) {
        const std::string source = LevelTemplatePath(path, *level);
        if (level->levelNavMesh.empty()) {
            problems.push_back(fmt::format("{}: /levelNavMesh: the level has no navigation mesh; run "
                                           "`lodestone nav bake {}`",
                                           path, source));
            continue;
        }
        const std::filesystem::path file = database.Locate(level->levelNavMesh, nullptr);
        if (!std::filesystem::exists(file)) {
            problems.push_back(
                fmt::format("{}: the navigation mesh of {} is missing; run `lodestone nav bake --all`",
                            level->levelNavMesh, path));
            continue;
        }
        const auto baked = engine::NavMeshData::Load(file, level->levelNavMesh);
        // Collects the geometry again but builds no mesh, so checking a level costs no bake.
        const engine::NavGeometry geometry = engine::CollectNavGeometry(*LoadTemplate(database, source));
        // Compares contents, not file times: saving a template again without changing its geometry
        // does not make the mesh count as old.
        if (baked->SourceHash() != engine::NavMeshData::HashOf(geometry, *settings)) {
            problems.push_back(
                fmt::format("{}: the navigation mesh is older than {} (or its bake settings); run "
                            "`lodestone nav bake --all`",
                            level->levelNavMesh, source));
        }
    }
    return problems;
}

} // namespace lodestone
