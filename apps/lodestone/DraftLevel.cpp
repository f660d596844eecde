/*
 * Writes a laid-out draft as the JSON text of its template file and of the level file that points
 * at it. TemplateText walks the pieces, the player and the packs in that order, and Piece and Pack
 * build one child each. Lengths go through Metres and angles through Yaw, and the JSON type keeps
 * keys in insertion order, so equal drafts give equal text. Reordering keys or children changes
 * the bytes.
 */
#include "apps/lodestone/DraftLevel.h"

#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace lodestone {
namespace {

using Json = nlohmann::ordered_json;

struct KindTemplate {
    PieceKind kind;
    const char* name;
    const char* file;
    // The template's own height of its origin above the ground (props rest on it).
    float lift;
    // Whether the draft's scale is written (props keep the template's).
    bool scaled;
};
// Rows must stand in the order of PieceKind, because TemplateOf uses the enum's value as the
// index. A new kind needs its row at the same place; TemplateText sizes its counters from this
// table.
constexpr KindTemplate KindTemplates[] = {
    {PieceKind::Ground, "Ground", "templates/Ground.json", 0.0f, true},
    {PieceKind::Wall, "Wall", "templates/Wall.json", 0.0f, true},
    {PieceKind::Water, "Water", "templates/Water.json", 0.02f, true},
    {PieceKind::Glass, "Glass", "templates/Glass.json", 0.0f, false},
    {PieceKind::Box, "Box", "templates/Box.json", 0.35f, false},
    {PieceKind::EnvBox, "EnvBox", "templates/EnvBox.json", 0.6f, false},
};

const KindTemplate& TemplateOf(PieceKind kind) {
    return KindTemplates[static_cast<int>(kind)];
}

// Centimetres as a number that prints exactly ("0.35", never "0.35000000000000003").
double Metres(float value) {
    const double centimetres = std::round(static_cast<double>(value) * 100.0);
    // Turns a negative zero into plain zero: -0.001 rounds to -0 centimetres, which would
    // otherwise be written as -0.0.
    return (centimetres == 0.0 ? 0.0 : centimetres) / 100.0;
}

Json Point(const engine::Vector3& value) {
    return Json::array({Metres(value.x), Metres(value.y), Metres(value.z)});
}

Json Yaw(float degrees) {
    const double whole = std::round(static_cast<double>(degrees));
    return Json::array({0, static_cast<int>(whole), 0});
}

// Turned so that its front looks from `from` towards `to`.
float YawTowards(const engine::Vector3& from, const engine::Vector3& to) {
    // With x as the first argument, 0 degrees faces +z and 90 faces +x. An enemy at z = 10 with
    // the player at the origin gets atan2(0, -10), a half turn.
    return std::atan2(to.x - from.x, to.z - from.z) * 180.0f / 3.14159265f;
}

Json Piece(const DraftPiece& piece, int number) {
    const KindTemplate& kind = TemplateOf(piece.kind);
    // The lift is added to the piece's own height, so a Box placed at ground level 0 is written at
    // y = 0.35.
    Json placed = {{"template", kind.file},
                   {"name", fmt::format("{}{}", kind.name, number)},
                   {"position", Point(piece.position + engine::Vector3{0.0f, kind.lift, 0.0f})}};
    if (kind.scaled) {
        placed["scale"] = Point(piece.scale);
    }
    // Tested before rounding, so a turn of 0.3 degrees still writes a rotation, of zeros.
    if (piece.yawDegrees != 0.0f) {
        placed["rotation"] = Yaw(piece.yawDegrees);
    }
    return placed;
}

Json Pack(const DraftPack& pack, int number, const engine::Vector3& player) {
    Json enemies = Json::array();
    for (std::size_t i = 0; i < pack.enemies.size(); ++i) {
        const engine::Vector3& offset = pack.enemies[i];
        // The position is the offset from the pack, since the enemy is the pack's child, while the
        // turn needs the enemy's place in the level and so adds the pack's position. Numbers
        // restart at Enemy1 in each pack.
        enemies.push_back({{"template", "templates/Enemy.json"},
                           {"name", fmt::format("Enemy{}", i + 1)},
                           {"position", Point(offset)},
                           {"rotation", Yaw(YawTowards(pack.position + offset, player))}});
    }
    const Json settings = {{"radius", Metres(pack.radius)},
                           {"longRadius", Metres(pack.longRadius)},
                           {"closeEnemySpeed", Metres(pack.closeEnemySpeed)},
                           {"longEnemySpeed", Metres(pack.longEnemySpeed)}};
    return {{"template", "templates/Pack.json"},
            {"name", fmt::format("Pack{}", number)},
            {"position", Point(pack.position)},
            {"overrides", {{".", {{"EnemyPackController", settings}}}}},
            {"children", enemies}};
}

} // namespace

int DraftLevel::EnemyCount() const {
    int count = 0;
    for (const DraftPack& pack : packs) {
        count += static_cast<int>(pack.enemies.size());
    }
    return count;
}

std::string TemplateText(const DraftLevel& level) {
    Json children = Json::array();
    // One counter per kind, raised before use, so Wall1, Box1, Wall2 can follow one another. Names
    // stay unique among the pieces.
    int numbers[std::size(KindTemplates)] = {};
    for (const DraftPiece& piece : level.pieces) {
        children.push_back(Piece(piece, ++numbers[static_cast<int>(piece.kind)]));
    }
    children.push_back({{"template", "templates/Player.json"},
                        {"name", "Player"},
                        {"position", Point(level.player)},
                        {"rotation", Yaw(0.0f)}});
    for (std::size_t i = 0; i < level.packs.size(); ++i) {
        children.push_back(Pack(level.packs[i], static_cast<int>(i) + 1, level.player));
    }
    // These paths go by the names "Level" and "Player" given to the root and the player in this
    // function; renaming either means changing the paths too.
    const Json facade = {{"type", "LevelFacade"},
                         {"playerController", "Level/Player"},
                         {"magnetAreaController", "Level/Player/MagnetArea"}};
    // The explicit array keeps the single component a list in the file.
    const Json document = {
        {"type", "Template"},
        {"root", {{"name", "Level"}, {"components", Json::array({facade})}, {"children", children}}}};
    return document.dump(2) + "\n";
}

// Both paths must match the file names TryDraft saves under: the name plus Template.json and the
// name plus .navmesh.
std::string LevelContentText(const std::string& name) {
    const Json document = {{"type", "LevelContent"},
                           {"levelContent", fmt::format("levels/{}Template.json", name)},
                           {"levelNavMesh", fmt::format("levels/{}.navmesh", name)}};
    return document.dump(2) + "\n";
}

} // namespace lodestone
