#pragma once

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace lodestone {

// The shipped templates a draft is built of.
enum class PieceKind { Ground, Wall, Water, Glass, Box, EnvBox };

// One placed template: its ground-level position (a prop's height above the
// ground is the template's own), its scale (ground, walls and water) and its
// turn about the vertical axis in degrees (glass panes).
struct DraftPiece {
    PieceKind kind = PieceKind::Ground;
    engine::Vector3 position{0.0f};
    engine::Vector3 scale{1.0f};
    float yawDegrees = 0.0f;
};

// A pack: where it stands, its enemies' places around it, and how far it
// notices the player (metres) and how fast its enemies come (metres per second).
struct DraftPack {
    engine::Vector3 position{0.0f};
    std::vector<engine::Vector3> enemies;
    float radius = 6.0f;
    float longRadius = 10.0f;
    float closeEnemySpeed = 3.5f;
    float longEnemySpeed = 1.5f;
};

// A level as the generator lays it out, before it is written as a template.
struct DraftLevel {
    std::string chapter;
    engine::Vector3 player{0.0f};
    std::vector<DraftPiece> pieces;
    std::vector<DraftPack> packs;

    int EnemyCount() const;
};

// The level's template file: a "Level" root with its LevelFacade, then the
// pieces, the player and the packs, each named by its kind and number
// (Wall1, Wall2 ...). Lengths are written to the centimetre and angles to
// the degree, so the same draft gives the same bytes everywhere.
std::string TemplateText(const DraftLevel& level);

// The level file (a LevelContent) of the draft `name`, naming its template
// "levels/<name>Template.json" and its mesh "levels/<name>.navmesh", as the
// shipped levels name theirs.
std::string LevelContentText(const std::string& name);

} // namespace lodestone
