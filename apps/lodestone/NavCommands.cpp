/*
 * Bakes level templates into navigation meshes and tells whether the meshes on disk still match
 * their sources. Baking and checking are tied together by a hash of the collected geometry and the
 * bake settings: BakeMesh stores it in the mesh, and CheckLevelNavMeshes computes it again and
 * compares. Inside, problems travel as AssetError; RunNavBake turns them into a message and
 * ExitAssets, while the other public functions let them through to their caller.
 */
#include "apps/lodestone/NavCommands.h"

#include "game/play/GameSession.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/AssetError.h"
#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"
#include "game/frame/LevelContent.h"

#include <fmt/format.h>
#include <fstream>
#include <string_view>

namespace lodestone {
namespace {

constexpr const char* SettingsPath = "settings/NavBake.json";

// "levels/Level 1.json" -> "levels/Level 1.navmesh".
std::string DefaultOutput(const std::string& templatePath) {
    // Only the last extension is replaced, and one is added where there is none. The result keeps
    // forward slashes, as asset paths are written.
    return std::filesystem::path(templatePath).replace_extension(".navmesh").generic_string();
}

std::shared_ptr<engine::NavBakeSettings> LoadSettings(engine::AssetDatabase& database) {
    auto settings = database.Load<engine::NavBakeSettings>(SettingsPath);
    if (!settings) {
        throw engine::AssetError(SettingsPath, "/type", "expected NavBakeSettings");
    }
    return settings;
}

std::shared_ptr<engine::Template> LoadTemplate(engine::AssetDatabase& database, const std::string& path) {
    // Called only for its check of the path; the location it returns is not used.
    database.Locate(path, nullptr);
    auto source = database.Load<engine::Template>(path);
    if (!source) {
        throw engine::AssetError(path, "/type", "expected a Template or a Scene to bake");
    }
    return source;
}

// Where a bake writes, and the name its messages give it.
struct Output {
    // The file is what gets opened and written; the name is only for messages and may be an asset
    // path where the file is a full one.
    std::filesystem::path file;
    std::string name;
};

// A bake replaces a navigation mesh and nothing else: a template, a link
// or a device at the output's name is left as it is.
void RefuseToReplaceOtherFiles(const Output& output) {
    std::error_code error;
    // Does not follow links, so a link is judged as a link and refused below, even when it points
    // to a navigation mesh.
    const std::filesystem::file_status status = std::filesystem::symlink_status(output.file, error);
    if (!std::filesystem::exists(status)) {
        return;
    }
    const auto refuse = [&](const char* what) {
        throw engine::AssetError(output.name, "",
                                 fmt::format("{}; nothing was written (name another output file)", what));
    };
    if (!std::filesystem::is_regular_file(status)) {
        refuse("is there and is not a regular file");
    }
    std::ifstream existing(output.file, std::ios::binary);
    char magic[4] = {};
    // A file shorter than four bytes fails the read and is refused too. Only these four bytes are
    // compared, so a damaged mesh that still starts with them can be baked over.
    if (!existing.read(magic, sizeof(magic)) || std::string_view(magic, sizeof(magic)) != "LNAV") {
        refuse("is there and is not a navigation mesh");
    }
}

// Sets trianglesIn only when the bake succeeds; a failed build throws under the template's name.
engine::NavMeshData BakeMesh(engine::AssetDatabase& database, const engine::NavBakeSettings& settings,
                             const std::string& templatePath, int& trianglesIn) {
    const engine::NavGeometry geometry = engine::CollectNavGeometry(*LoadTemplate(database, templatePath));
    engine::NavBakeResult baked = engine::BuildNavMesh(geometry, settings);
    if (!baked) {
        throw engine::AssetError(templatePath, "", baked.Error().message);
    }
    trianglesIn = geometry.TriangleCount();
    // The hash covers the same geometry and settings the mesh was built from. CheckLevelNavMeshes
    // has to hash the same two things, or fresh meshes would be reported as old.
    return {std::move(baked).Value(), engine::NavMeshData::HashOf(geometry, settings)};
}

void Bake(engine::AssetDatabase& database, const engine::NavBakeSettings& settings,
          const std::string& templatePath, const Output& output) {
    // Loaded here so that a bad template is reported before anything about the output. The output
    // is then checked before the bake, so a refusal costs no baking and leaves the file untouched.
    LoadTemplate(database, templatePath);
    RefuseToReplaceOtherFiles(output);
    int trianglesIn = 0;
    const engine::NavMeshData mesh = BakeMesh(database, settings, templatePath, trianglesIn);
    mesh.Save(output.file, output.name);
    fmt::print("Baked {} from {} ({} triangles in, {} bytes of mesh)\n", output.name, templatePath,
               trianglesIn, mesh.DetourData().size());
}

// A mesh named by an asset (a level's, or the default beside the template) lies inside the assets folder.
Output AssetOutput(engine::AssetDatabase& database, const std::string& assetPath) {
    return {database.Locate(assetPath, nullptr), assetPath};
}

// Throws under the level's path when no template is named, so callers can use the result without
// checking it.
std::string LevelTemplatePath(const std::string& levelPath, const LevelContent& level) {
    if (level.levelContent.Path().empty()) {
        throw engine::AssetError(levelPath, "/levelContent", "a level to bake needs its template");
    }
    return level.levelContent.Path();
}

} // namespace

engine::NavMeshData BakeLevelNavMesh(engine::AssetDatabase& database, const std::string& templatePath) {
    int trianglesIn = 0;
    return BakeMesh(database, *LoadSettings(database), templatePath, trianglesIn);
}

LevelList LevelAssets(engine::AssetDatabase& database) {
    LevelList levels;
    for (const std::string& path : database.LoadAll()) {
        // Assets of other types give null here and are passed over.
        if (auto level = database.Load<LevelContent>(path)) {
            levels.emplace_back(path, std::move(level));
        }
    }
    return levels;
}

// The first form that applies wins: a level file, then a single template, then all levels. The
// first error ends the run, so with --all the meshes baked before it stay written.
int RunNavBake(const CommandLine& line) {
    engine::AssetDatabase database(line.play.assetsDirectory);
    try {
        const auto settings = LoadSettings(database);
        if (line.play.level) {
            // A level kept outside the assets folder: its mesh goes beside it, where its file names it.
            const std::string path = OverlayLevelFile(database, *line.play.level);
            const std::shared_ptr<LevelContent> level = database.Load<LevelContent>(path);
            if (!level || level->levelNavMesh.empty()) {
                throw engine::AssetError(line.play.level->string(), "/levelNavMesh",
                                         "a level file to bake names its template and its navigation mesh");
            }
            // Only the file name of the mesh path is used for the place: a level file in "work"
            // naming "levels/A.navmesh" writes "work/A.navmesh", while messages keep the full
            // asset path.
            Bake(database, *settings, LevelTemplatePath(path, *level),
                 {std::filesystem::path(*line.play.level).parent_path() /
                      std::filesystem::path(level->levelNavMesh).filename(),
                  level->levelNavMesh});
            return ExitOk;
        }
        if (!line.navAll) {
            // -o is a path as command lines mean it: from the working folder, or absolute.
            database.Locate(line.navTemplate, nullptr);
            // With -o the given path serves as both file and name; otherwise the default is
            // resolved as an asset path beside the template.
            Bake(database, *settings, line.navTemplate,
                 line.navOutput ? Output{*line.navOutput, *line.navOutput}
                                : AssetOutput(database, DefaultOutput(line.navTemplate)));
            return ExitOk;
        }
        for (const auto& [path, level] : LevelAssets(database)) {
            const std::string source = LevelTemplatePath(path, *level);
            // A level that names no mesh still gets one beside its template, but
            // CheckLevelNavMeshes keeps reporting that level until its asset names the mesh.
            Bake(database, *settings, source,
                 AssetOutput(database,
                             level->levelNavMesh.empty() ? DefaultOutput(source) : level->levelNavMesh));
        }
        return ExitOk;
    } catch (const engine::AssetError& error) {
        fmt::print(stderr, "lodestone: nav bake: {}\n", error.what());
        return ExitAssets;
    }
}

std::vector<std::string> CheckLevelNavMeshes(engine::AssetDatabase& database, const LevelList& levels,
                                             const std::string& bakeCommand) {
    std::vector<std::string> problems;
    // Returns before the settings are loaded, so a folder without levels needs no bake settings.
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
        // Checked before loading, so a missing file becomes a line in the list and the remaining
        // levels are still looked at.
        if (!std::filesystem::exists(file)) {
            problems.push_back(fmt::format("{}: the navigation mesh of {} is missing; run `{}`",
                                           level->levelNavMesh, path, bakeCommand));
            continue;
        }
        const auto baked = engine::NavMeshData::Load(file, level->levelNavMesh);
        // Only the geometry is collected again, which is enough for the hash; no mesh is built to
        // find a stale one.
        const engine::NavGeometry geometry = engine::CollectNavGeometry(*LoadTemplate(database, source));
        if (baked->SourceHash() != engine::NavMeshData::HashOf(geometry, *settings)) {
            problems.push_back(
                fmt::format("{}: the navigation mesh is older than {} (or its bake settings); run `{}`",
                            level->levelNavMesh, source, bakeCommand));
        }
    }
    return problems;
}

} // namespace lodestone
