#pragma once

#include "apps/lodestone/DraftDifficulty.h"
#include "apps/lodestone/DraftLevel.h"
#include "apps/lodestone/DraftRandom.h"

#include <optional>
#include <vector>

namespace lodestone {

// A rectangle of the ground in metres: x across the level, z along it (the player starts at low z).
struct Area {
    float minX = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;

    float Width() const { return maxX - minX; }
    float Length() const { return maxZ - minZ; }
    engine::Vector3 Center() const { return {(minX + maxX) * 0.5f, 0.0f, (minZ + maxZ) * 0.5f}; }
    // Grown by `metres` on every side (shrunk for a negative value).
    Area Grown(float metres) const { return {minX - metres, maxX + metres, minZ - metres, maxZ + metres}; }
    bool Overlaps(const Area& other) const {
        return minX < other.maxX && other.minX < maxX && minZ < other.maxZ && other.minZ < maxZ;
    }
};

// An opening in a wall across the level: a doorway, or one filled by a glass pane.
struct Opening {
    float centerX = 0.0f;
    bool glass = false;
};

// The building blocks a chapter lays a draft out with. Each block places its
// pieces into the level and marks the ground it covers, so that later packs
// and props keep clear of it.
class DraftBuilder {
public:
    // Walls stand this high (metres), so a throw inside the level stays in it.
    static constexpr float WallHeight = 3.5f;
    static constexpr float WallThickness = 0.5f;
    // A doorway's width; a glass pane fills one exactly.
    static constexpr float DoorwayWidth = 3.0f;

    DraftBuilder(DraftLevel& level, DraftRandom& random, const DraftDifficulty& difficulty);

    // A floor of `area` with walls all round it.
    void Room(const Area& area);
    // A wall across the level at `z` from `minX` to `maxX`, with `openings` (their centres) left in it.
    void CrossWall(float z, float minX, float maxX, const std::vector<Opening>& openings);
    // A wall along the level at `x` from `minZ` to `maxZ`, dividing the floor beside it.
    void WallAlong(float x, float minZ, float maxZ);
    // Water over `area`, at the ground's height: enemies and boxes that touch it are gone.
    void Water(const Area& area);
    // Ground raised `height` metres over `area`: too high to walk up, so what stands on it is reached by
    // throws.
    void RaisedGround(const Area& area, float height);
    // A square pillar of wall, `size` metres a side, unless something stands there; whether it was placed.
    bool Pillar(float x, float z, float size);
    // The player, facing +z, and a grid of boxes a few metres ahead of it.
    void Start(const engine::Vector3& player, int boxes);
    // Environment boxes at free places of `area`.
    void EnvBoxes(const Area& area, int count);
    // A pack of `enemies` at a free place of `area` (at `height` over the ground), its radii and
    // speeds those of the difficulty with a little spread; false when no place is free.
    bool Pack(const Area& area, int enemies, float height = 0.0f);
    // Enemies for each of `packs` packs, `total` shared out as evenly as whole enemies allow.
    static std::vector<int> ShareOut(int total, int packs);

    // Whether `area` is clear of every block placed so far.
    bool Free(const Area& area) const;
    DraftRandom& Random() { return random; }
    const DraftDifficulty& Difficulty() const { return difficulty; }

private:
    void Place(PieceKind kind, const engine::Vector3& position, const engine::Vector3& scale,
               float yaw = 0.0f);
    // A free spot for something `halfWidth` x `halfLength` metres from its centre inside `area`.
    std::optional<engine::Vector3> FreeSpot(const Area& area, float halfWidth, float halfLength);

    DraftLevel& level;
    DraftRandom& random;
    const DraftDifficulty& difficulty;
    std::vector<Area> taken;
};

} // namespace lodestone
