/*
 * Turns requests for rooms, walls, water, packs and boxes into pieces of a draft level, and keeps
 * a list of rectangles of ground already used. Fixed blocks add their rectangle without asking;
 * pillars, packs and environment boxes test the list first and may find no place. The order of
 * calls therefore shapes the level, as earlier blocks keep their ground and later ones work around
 * them. Places and spreads come from one shared random generator, so an extra draw changes the
 * ones after it.
 */
#include "apps/lodestone/DraftBlocks.h"

#include <algorithm>
#include <cmath>

namespace lodestone {
namespace {

// Enemies of a pack stand this far apart (metres), in rows facing the player.
constexpr float EnemySpacing = 1.2f;
// Boxes of the start grid stand this far apart.
constexpr float BoxSpacing = 1.5f;
// Packs keep this far from other blocks, and a metre more from each other, so each is met on its own.
constexpr float PackClearance = 1.5f;
// Places tried for one pack or prop before the block gives up.
constexpr int PlacesTried = 60;
// Half the side of the ground kept clear around the player's start.
constexpr float StartClearance = 2.5f;

Area Around(const engine::Vector3& center, float halfWidth, float halfLength) {
    return {center.x - halfWidth, center.x + halfWidth, center.z - halfLength, center.z + halfLength};
}

} // namespace

// Only references are kept, so the level, the generator and the difficulty must outlive the
// builder.
DraftBuilder::DraftBuilder(DraftLevel& level, DraftRandom& random, const DraftDifficulty& difficulty)
    : level(level), random(random), difficulty(difficulty) {}

// Adds the piece without marking any ground; the calling block records its own footprint.
void DraftBuilder::Place(PieceKind kind, const engine::Vector3& position, const engine::Vector3& scale,
                         float yaw) {
    level.pieces.push_back({kind, position, scale, yaw});
}

// Marks nothing as taken, since this floor is where the later blocks go. The walls stand just
// outside the area, their inner faces on its edge.
void DraftBuilder::Room(const Area& area) {
    const engine::Vector3 center = area.Center();
    const float half = WallThickness * 0.5f;
    Place(PieceKind::Ground, center, {area.Width(), 1.0f, area.Length()});
    // Longer by a wall's thickness at both ends, which closes the corners: a floor 20 m wide gets
    // walls 21 m long.
    const engine::Vector3 across{area.Width() + 2.0f * WallThickness, WallHeight, WallThickness};
    const engine::Vector3 along{WallThickness, WallHeight, area.Length()};
    Place(PieceKind::Wall, {center.x, 0.0f, area.maxZ + half}, across);
    Place(PieceKind::Wall, {center.x, 0.0f, area.minZ - half}, across);
    Place(PieceKind::Wall, {area.maxX + half, 0.0f, center.z}, along);
    Place(PieceKind::Wall, {area.minX - half, 0.0f, center.z}, along);
}

void DraftBuilder::CrossWall(float z, float minX, float maxX, const std::vector<Opening>& openings) {
    // The sweep below runs from low x to high x, so openings given in another order are sorted in
    // a copy first.
    std::vector<Opening> sorted = openings;
    std::ranges::sort(sorted, {}, &Opening::centerX);
    float from = minX;
    const auto wallTo = [&](float to) {
        // Skips slivers, and also the negative lengths that come up when openings overlap or reach
        // past the wall's end. From -10 to 10 with one opening at 2, the pieces run from -10 to
        // 0.5 and from 3.5 to 10.
        if (to - from > 0.05f) {
            Place(PieceKind::Wall, {(from + to) * 0.5f, 0.0f, z}, {to - from, WallHeight, WallThickness});
        }
    };
    for (const Opening& opening : sorted) {
        wallTo(opening.centerX - DoorwayWidth * 0.5f);
        if (opening.glass) {
            Place(PieceKind::Glass, {opening.centerX, 0.0f, z}, engine::Vector3{1.0f});
        }
        from = opening.centerX + DoorwayWidth * 0.5f;
    }
    wallTo(maxX);
    // Nothing stands right against the wall or in its doorways.
    taken.push_back({minX, maxX, z - WallThickness - 1.0f, z + WallThickness + 1.0f});
}

void DraftBuilder::WallAlong(float x, float minZ, float maxZ) {
    Place(PieceKind::Wall, {x, 0.0f, (minZ + maxZ) * 0.5f}, {WallThickness, WallHeight, maxZ - minZ});
    taken.push_back({x - WallThickness - 1.0f, x + WallThickness + 1.0f, minZ, maxZ});
}

void DraftBuilder::Water(const Area& area) {
    Place(PieceKind::Water, area.Center(), {area.Width(), 1.0f, area.Length()});
    taken.push_back(area);
}

// Does not ask whether the ground is free, so a pack can be placed first and the ground raised
// under it. In the reverse order the pack would find its own platform taken.
void DraftBuilder::RaisedGround(const Area& area, float height) {
    const engine::Vector3 center = area.Center();
    Place(PieceKind::Ground, {center.x, height, center.z}, {area.Width(), height, area.Length()});
    taken.push_back(area.Grown(0.5f));
}

bool DraftBuilder::Pillar(float x, float z, float size) {
    // Includes a metre of ground on each side, so a pillar of size 1 claims 3 x 3 m.
    const Area footprint = Around({x, 0.0f, z}, size * 0.5f + 1.0f, size * 0.5f + 1.0f);
    if (!Free(footprint)) {
        return false;
    }
    Place(PieceKind::Wall, {x, 0.0f, z}, {size, WallHeight, size});
    taken.push_back(footprint);
    return true;
}

void DraftBuilder::Start(const engine::Vector3& player, int boxes) {
    level.player = player;
    taken.push_back(Around(player, StartClearance, StartClearance));
    const int columns = boxes > 9 ? 5 : 3;
    const int rows = (boxes + columns - 1) / columns;
    const float firstZ = player.z + 3.5f;
    for (int box = 0; box < boxes; ++box) {
        const int row = box / columns;
        // The last row may be short and is centred by its own count: of 7 boxes in 3 columns, the
        // seventh stands at the player's x.
        const int inRow = std::min(columns, boxes - row * columns);
        const float x =
            player.x +
            (static_cast<float>(box % columns) - static_cast<float>(inRow - 1) * 0.5f) * BoxSpacing;
        Place(PieceKind::Box, {x, 0.0f, firstZ + static_cast<float>(row) * BoxSpacing},
              engine::Vector3{1.0f});
    }
    const float halfWidth = static_cast<float>(columns - 1) * BoxSpacing * 0.5f + 1.0f;
    taken.push_back({player.x - halfWidth, player.x + halfWidth, firstZ - 1.0f,
                     firstZ + static_cast<float>(rows - 1) * BoxSpacing + 1.0f});
}

void DraftBuilder::EnvBoxes(const Area& area, int count) {
    for (int box = 0; box < count; ++box) {
        // A box that finds no spot is left out, so fewer than count may appear.
        if (const std::optional<engine::Vector3> spot = FreeSpot(area, 0.6f, 0.6f)) {
            Place(PieceKind::EnvBox, *spot, engine::Vector3{1.0f});
            taken.push_back(Around(*spot, 1.6f, 1.6f));
        }
    }
}

bool DraftBuilder::Pack(const Area& area, int enemies, float height) {
    // Six enemies stand in 4 columns and 2 rows, giving half sizes of 2.4 and 1.2 m; the two in
    // the second row sit 0.6 m either side of the middle. At least one enemy is required, as
    // columns is a divisor.
    const int columns = enemies <= 3 ? enemies : (enemies <= 8 ? 4 : 5);
    const int rows = (enemies + columns - 1) / columns;
    const float halfWidth = static_cast<float>(columns - 1) * EnemySpacing * 0.5f + 0.6f;
    const float halfLength = static_cast<float>(rows - 1) * EnemySpacing * 0.5f + 0.6f;
    const std::optional<engine::Vector3> spot = FreeSpot(area, halfWidth, halfLength);
    // Nothing has been added or marked yet, so a caller can try another area with the same
    // enemies. The random draws are spent all the same.
    if (!spot) {
        return false;
    }
    DraftPack& pack = level.packs.emplace_back();
    pack.position = {spot->x, height, spot->z};
    for (int enemy = 0; enemy < enemies; ++enemy) {
        const int row = enemy / columns;
        const int inRow = std::min(columns, enemies - row * columns);
        // Offsets from the pack's position, not places in the level.
        pack.enemies.push_back(
            {(static_cast<float>(enemy % columns) - static_cast<float>(inRow - 1) * 0.5f) * EnemySpacing,
             0.0f, (static_cast<float>(row) - static_cast<float>(rows - 1) * 0.5f) * EnemySpacing});
    }
    const auto spread = [this](float value) { return value * random.Between(0.9f, 1.1f); };
    pack.radius = spread(difficulty.radius);
    // The two spreads are drawn separately and could cross: 10 raised to 11 and 12 lowered to 10.8
    // would put the long radius inside the short one, so it becomes 13.
    pack.longRadius = std::max(pack.radius + 2.0f, spread(difficulty.longRadius));
    pack.closeEnemySpeed = spread(difficulty.closeEnemySpeed);
    pack.longEnemySpeed = spread(difficulty.longEnemySpeed);
    // These 2.5 m add to the 1.5 m FreeSpot() asks around a newcomer, so the footprints of two
    // packs end up at least 4 m apart in x or z.
    taken.push_back(Around(*spot, halfWidth + PackClearance + 1.0f, halfLength + PackClearance + 1.0f));
    return true;
}

std::vector<int> DraftBuilder::ShareOut(int total, int packs) {
    // No pack is left empty while there are enemies: 2 enemies for 3 packs give two shares of 1,
    // so the result can be shorter than packs. 10 for 3 give 4, 3 and 3.
    const int count = std::clamp(packs, 1, std::max(1, total));
    std::vector<int> shares(static_cast<std::size_t>(count), total / count);
    for (int i = 0; i < total % count; ++i) {
        ++shares[static_cast<std::size_t>(i)];
    }
    return shares;
}

bool DraftBuilder::Free(const Area& area) const {
    return std::ranges::none_of(taken, [&](const Area& other) { return other.Overlaps(area); });
}

std::optional<engine::Vector3> DraftBuilder::FreeSpot(const Area& area, float halfWidth, float halfLength) {
    // The centre is drawn from the area less the half sizes, so the whole footprint fits inside;
    // an area too small for that fails at once.
    const Area inside{area.minX + halfWidth, area.maxX - halfWidth, area.minZ + halfLength,
                      area.maxZ - halfLength};
    if (inside.Width() < 0.0f || inside.Length() < 0.0f) {
        return std::nullopt;
    }
    for (int tried = 0; tried < PlacesTried; ++tried) {
        // Braces fix the order of the draws, x before z. As function arguments the order would be
        // up to the compiler, and one seed could give different levels.
        const engine::Vector3 spot{random.Between(inside.minX, inside.maxX), 0.0f,
                                   random.Between(inside.minZ, inside.maxZ)};
        if (Free(Around(spot, halfWidth + PackClearance, halfLength + PackClearance))) {
            return spot;
        }
    }
    // Reached when the tries run out, which does not prove that the area is full.
    return std::nullopt;
}

} // namespace lodestone
