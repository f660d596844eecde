/*
 * Makes a wider level out of an existing one and gives it a matching navigation mesh. The assets
 * folder is copied first, then the template is read from the source folder, repeated as JSON and
 * written over the copied one. The bake runs last because it loads the template back from the
 * copy. Failures surface as exceptions, which can leave a partly built copy behind.
 */
#include "bench/TiledLevel.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <limits>
#include <stdexcept>

namespace bench_game {
namespace {

using Json = nlohmann::ordered_json;

Json ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error(file.string() + ": cannot be read");
    }
    return Json::parse(in);
}

// The width the level's children cover along x, from their positions and
// scales (a wall or a ground is a unit shape scaled), plus a gap, so that
// copies placed this far apart never overlap.
float TilePitch(const Json& children) {
    // Both bounds start at the opposite extreme, so the first positioned child sets them.
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    for (const Json& child : children) {
        if (!child.contains("position")) {
            continue;
        }
        const float x = child["position"][0].get<float>();
        // A child at x 4 with scale 10 covers -1 to 9; without a scale it counts as a point.
        const float half = child.contains("scale") ? child["scale"][0].get<float>() / 2 : 0.0f;
        low = std::min(low, x - half);
        high = std::max(high, x + half);
    }
    return high - low + 2.0f;
}

// The player is the child the level's facade names ("Level/Player").
std::string PlayerName(const Json& root) {
    for (const Json& component : root["components"]) {
        if (component.contains("playerController")) {
            const std::string path = component["playerController"];
            // "Level/Player" gives "Player". Without a slash, find returns npos, and npos + 1
            // wraps to 0, so the whole path is the name.
            return path.substr(path.find('/') + 1);
        }
    }
    throw std::runtime_error("the level names no player controller");
}

Json Tiled(Json level, int tiles) {
    Json& root = level["root"];
    // A copy, because the loop below appends to root["children"]: walking that array itself would
    // repeat the repeats and invalidate the iteration.
    const Json original = root["children"];
    const float pitch = TilePitch(original);
    const std::string player = PlayerName(root);
    for (int tile = 1; tile < tiles; ++tile) {
        for (Json child : original) {
            if (child.value("name", "") == player) {
                continue;
            }
            child["name"] = child.value("name", "Child") + "_" + std::to_string(tile);
            Json& position = child["position"];
            if (position.is_null()) {
                position = Json::array({0.0f, 0.0f, 0.0f});
            }
            // The first copy stays in place and the others shift by whole pitches: children
            // covering -5 to 5 give a pitch of 12, so tile 2 moves by 24.
            position[0] = position[0].get<float>() + pitch * static_cast<float>(tile);
            root["children"].push_back(std::move(child));
        }
    }
    return level;
}

void Bake(const std::filesystem::path& root, const std::string& templatePath, const std::string& navMeshPath) {
    engine::AssetDatabase database(root);
    const auto settings = database.Load<engine::NavBakeSettings>("settings/NavBake.json");
    const engine::NavGeometry geometry =
        engine::CollectNavGeometry(*database.Load<engine::Template>(templatePath));
    engine::NavBakeResult baked = engine::BuildNavMesh(geometry, *settings);
    if (!baked) {
        throw std::runtime_error(templatePath + ": " + baked.Error().message);
    }
    // The hash is taken from the same geometry and settings that the mesh was built from, so the
    // two must change together.
    engine::NavMeshData(std::move(baked).Value(), engine::NavMeshData::HashOf(geometry, *settings))
        .Save(root / navMeshPath, navMeshPath);
}

} // namespace

std::filesystem::path TileLevelAssets(const std::filesystem::path& assets, const std::filesystem::path& into,
                                      const std::string& templatePath, const std::string& navMeshPath,
                                      int tiles) {
    const std::filesystem::path root = into / "assets";
    // A recursive copy without an overwrite option fails on files that already exist, so an
    // earlier result has to go first. `assets` must therefore not be this folder itself.
    std::filesystem::remove_all(root);
    std::filesystem::copy(assets, root, std::filesystem::copy_options::recursive);
    const Json level = Tiled(ReadJsonFile(assets / templatePath), tiles);
    // The temporary stream closes at the end of this statement, so the whole template is on disk
    // before Bake loads it.
    std::ofstream(root / templatePath) << level.dump(1);
    Bake(root, templatePath, navMeshPath);
    return root;
}

} // namespace bench_game
