#include "apps/lodestone/DraftChapters.h"

#include "apps/lodestone/DraftBlocks.h"

#include <algorithm>
#include <cmath>

namespace lodestone {
namespace {

// The player starts this far from the near wall.
constexpr float StartDepth = 3.0f;
// A raised floor this high cannot be walked up to (the agents climb 0.4 m).
constexpr float RaisedHeight = 1.2f;

engine::Vector3 StartOf(const Area& frame) {
    return {0.0f, 0.0f, frame.minZ + StartDepth};
}

// Where a pack goes, and where it goes instead when that has no room left.
struct PackPlace {
    Area area;
    Area fallback;
};

// The floor beyond the start, where the last pack goes when neither of its places has room.
Area Beyond(const Area& frame) {
    return {frame.minX + 1.0f, frame.maxX - 1.0f, frame.minZ + StartDepth + 6.0f, frame.maxZ - 1.0f};
}

// Packs of the difficulty's enemies shared out among `packs`, pack i at `placeOf(i)`; a pack that
// finds no room hands its enemies on to the next one (the last one to any free place beyond the
// start), so that the draft keeps the difficulty's enemies.
template <typename PlaceOf>
void PlaceShares(DraftBuilder& builder, const Area& frame, int packs, PlaceOf placeOf) {
    const std::vector<int> shares = DraftBuilder::ShareOut(builder.Difficulty().enemies, packs);
    int handedOn = 0;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const PackPlace place = placeOf(i);
        const int count = shares[i] + handedOn;
        const bool placed = builder.Pack(place.area, count) || builder.Pack(place.fallback, count) ||
                            (i + 1 == shares.size() && builder.Pack(Beyond(frame), count));
        handedOn = placed ? 0 : count;
    }
}

// The packs of the difficulty: the first one in `near`, the rest in `rest` (either in `rest` when
// its own has no room left).
void PlacePacks(DraftBuilder& builder, const Area& frame, const Area& near, const Area& rest, int packs) {
    PlaceShares(builder, frame, packs, [&](std::size_t i) { return PackPlace{i == 0 ? near : rest, rest}; });
}

// A band across `frame`, about the difficulty's nearest-pack distance on from the start.
Area NearBand(const DraftBuilder& builder, const Area& frame) {
    const float z = StartOf(frame).z + builder.Difficulty().nearestPackMetres;
    return {frame.minX + 1.0f, frame.maxX - 1.0f, z - 1.5f, std::min(z + 3.0f, frame.maxZ - 1.0f)};
}

// One open floor: packs spread over it, environment boxes between, and on harder drafts a pack on
// raised ground against the far wall.
void LayArena(DraftBuilder& builder, const Area& frame) {
    const DraftDifficulty& difficulty = builder.Difficulty();
    builder.Start(StartOf(frame), difficulty.boxes);
    int packs = difficulty.packs;
    if (difficulty.throwOnlyPacks > 0 && packs > 1) {
        const float x = builder.Random().Between(frame.minX + 3.5f, frame.maxX - 3.5f);
        const Area platform{x - 3.0f, x + 3.0f, frame.maxZ - 5.0f, frame.maxZ};
        if (builder.Pack(platform.Grown(-0.5f), std::max(2, difficulty.enemies / (packs * 2)),
                         RaisedHeight)) {
            builder.RaisedGround(platform, RaisedHeight);
            --packs;
        }
    }
    const Area rest{frame.minX + 1.0f, frame.maxX - 1.0f, NearBand(builder, frame).minZ, frame.maxZ - 1.0f};
    PlacePacks(builder, frame, NearBand(builder, frame), rest, packs);
    builder.EnvBoxes(rest, difficulty.envBoxes);
}

// Rooms one after another along the level, each wall between them with one doorway (two on wide
// floors; a glass pane into the last of three on harder drafts); the player starts in the first
// with the boxes, the packs wait in the others.
void LayRooms(DraftBuilder& builder, const Area& frame) {
    const DraftDifficulty& difficulty = builder.Difficulty();
    DraftRandom& random = builder.Random();
    builder.Start(StartOf(frame), difficulty.boxes);
    const int rooms = difficulty.packs >= 3 ? 3 : 2;
    std::vector<Area> inside;
    float from = frame.minZ;
    for (int room = 1; room <= rooms; ++room) {
        const float to = room == rooms ? frame.maxZ
                                       : frame.minZ + frame.Length() * static_cast<float>(room) / rooms +
                                             random.Between(-1.0f, 1.0f);
        inside.push_back({frame.minX + 1.0f, frame.maxX - 1.0f, from + 1.0f, to - 1.0f});
        if (room < rooms) {
            // On harder drafts the last room is shut in behind glass.
            const bool glazed = room == rooms - 1 && rooms >= 3 && difficulty.throwOnlyPacks > 0;
            std::vector<Opening> doors{{random.Between(frame.minX + 2.5f, frame.maxX - 2.5f), glazed}};
            if (!glazed && frame.Width() >= 18.0f && random.Chance(0.5)) {
                doors = {{random.Between(frame.minX + 2.5f, -2.0f), false},
                         {random.Between(2.0f, frame.maxX - 2.5f), false}};
            }
            builder.CrossWall(to, frame.minX, frame.maxX, doors);
        }
        from = to;
    }
    PlaceShares(builder, frame, difficulty.packs, [&](std::size_t i) {
        const std::size_t room = 1 + i % static_cast<std::size_t>(rooms - 1);
        return PackPlace{inside[room], inside[room == 1 ? 2 % rooms : 1]};
    });
    builder.EnvBoxes(inside[0], difficulty.envBoxes / 2);
    builder.EnvBoxes(inside.back(), difficulty.envBoxes - difficulty.envBoxes / 2);
}

// Water across the level in one or two strips, crossed by one or two bridges of dry ground; packs
// before and beyond, so that an enemy that runs straight at the player drowns, and on harder drafts
// one on a raised bank at the far end.
void LayBridges(DraftBuilder& builder, const Area& frame) {
    const DraftDifficulty& difficulty = builder.Difficulty();
    DraftRandom& random = builder.Random();
    builder.Start(StartOf(frame), difficulty.boxes);
    const Area near = NearBand(builder, frame);
    const int strips = difficulty.packs >= 3 ? 2 : 1;
    const float firstZ = near.maxZ + 2.0f;
    const float spacing = (frame.maxZ - 4.0f - firstZ) / static_cast<float>(strips);
    for (int strip = 0; strip < strips; ++strip) {
        const float depth = random.Between(2.5f, 3.5f);
        const float z = firstZ + spacing * static_cast<float>(strip) + random.Between(0.0f, 1.0f);
        std::vector<float> bridges{random.Between(frame.minX + 2.0f, frame.maxX - 2.0f)};
        if (random.Chance(0.5)) {
            bridges.push_back(bridges.front() > 0.0f
                                  ? random.Between(frame.minX + 2.0f, bridges.front() - 5.0f)
                                  : random.Between(bridges.front() + 5.0f, frame.maxX - 2.0f));
        }
        std::ranges::sort(bridges);
        float from = frame.minX;
        for (float bridge : bridges) {
            builder.Water({from, std::max(from, bridge - 1.5f), z, z + depth});
            from = bridge + 1.5f;
        }
        builder.Water({from, frame.maxX, z, z + depth});
    }
    int packs = difficulty.packs;
    if (difficulty.throwOnlyPacks > 0 && packs > 1) {
        // A bank raised beyond the water, reached only by throws.
        const Area bank{frame.minX, frame.maxX, frame.maxZ - 4.0f, frame.maxZ};
        if (builder.Pack(bank.Grown(-0.8f), std::max(2, difficulty.enemies / (packs * 2)), RaisedHeight)) {
            builder.RaisedGround(bank, RaisedHeight);
            --packs;
        }
    }
    const Area beyond{frame.minX + 1.0f, frame.maxX - 1.0f, firstZ, frame.maxZ - 1.0f};
    PlacePacks(builder, frame, near, beyond, packs);
    builder.EnvBoxes(beyond, difficulty.envBoxes / 2);
}

// A wall across the level whose only openings are glass panes, each into a hall of its own: one
// pack waits in the open before it, the others shut in the halls, reached only by a throw.
void LayGlassHalls(DraftBuilder& builder, const Area& frame) {
    const DraftDifficulty& difficulty = builder.Difficulty();
    DraftRandom& random = builder.Random();
    builder.Start(StartOf(frame), difficulty.boxes + 2);
    const Area near = NearBand(builder, frame);
    const float wallZ = near.maxZ + random.Between(2.5f, 4.0f);
    const int halls = std::clamp(difficulty.throwOnlyPacks, 1, std::max(1, difficulty.packs - 1));
    const float hallWidth = frame.Width() / static_cast<float>(halls);
    std::vector<Opening> panes;
    for (int hall = 0; hall < halls; ++hall) {
        const float minX = frame.minX + hallWidth * static_cast<float>(hall);
        panes.push_back(
            {minX + hallWidth * 0.5f + random.Between(-1.0f, 1.0f) * std::max(0.0f, hallWidth * 0.5f - 2.5f),
             true});
        if (hall > 0) {
            builder.WallAlong(minX, wallZ, frame.maxZ);
        }
    }
    builder.CrossWall(wallZ, frame.minX, frame.maxX, panes);
    const Area open{frame.minX + 1.0f, frame.maxX - 1.0f, near.minZ, wallZ - 1.0f};
    PlaceShares(builder, frame, difficulty.packs, [&](std::size_t i) {
        if (i == 0) {
            return PackPlace{near, open};
        }
        const float minX =
            frame.minX + hallWidth * static_cast<float>((i - 1) % static_cast<std::size_t>(halls));
        const Area hall{minX + 1.0f, minX + hallWidth - 1.0f, wallZ + 1.0f, frame.maxZ - 1.0f};
        return PackPlace{hall, hall};
    });
    builder.EnvBoxes({frame.minX + 1.0f, frame.maxX - 1.0f, near.minZ, wallZ - 1.0f},
                     difficulty.envBoxes / 2);
}

// Pillars in a loose grid over the floor, the packs and environment boxes between them.
void LayPillars(DraftBuilder& builder, const Area& frame) {
    const DraftDifficulty& difficulty = builder.Difficulty();
    DraftRandom& random = builder.Random();
    builder.Start(StartOf(frame), difficulty.boxes);
    const Area rest{frame.minX + 1.0f, frame.maxX - 1.0f, NearBand(builder, frame).minZ, frame.maxZ - 1.0f};
    PlacePacks(builder, frame, NearBand(builder, frame), rest, difficulty.packs);
    const float spacing = random.Between(4.0f, 5.5f);
    const float size = random.Between(0.8f, 1.4f);
    for (float z = StartOf(frame).z + 5.5f; z < frame.maxZ - 2.0f; z += spacing) {
        for (float x = frame.minX + spacing * 0.5f; x < frame.maxX - 1.5f; x += spacing) {
            if (random.Chance(0.8)) {
                const float jitter = spacing * 0.15f;
                builder.Pillar(x + random.Between(-jitter, jitter), z + random.Between(-jitter, jitter),
                               size);
            }
        }
    }
    builder.EnvBoxes(rest, difficulty.envBoxes);
}

constexpr DraftChapter Chapters[] = {
    {"arena", "open arenas: one floor, packs spread over it, raised ground on harder drafts", LayArena},
    {"rooms", "rooms and doorways: rooms one after another, joined by doorways", LayRooms},
    {"bridges", "bridges over water: strips of water crossed by bridges of dry ground", LayBridges},
    {"glass", "glass halls: packs shut in halls behind glass panes, reached by throws", LayGlassHalls},
    {"pillars", "pillars and cover: pillars in a loose grid, packs between them", LayPillars},
};

} // namespace

std::span<const DraftChapter> DraftChapters() {
    return Chapters;
}

const DraftChapter* FindDraftChapter(std::string_view name) {
    const auto found = std::ranges::find(Chapters, name, &DraftChapter::name);
    return found == std::end(Chapters) ? nullptr : &*found;
}

DraftLevel MakeDraft(const DraftChapter& chapter, const DraftDifficulty& difficulty, std::uint64_t seed) {
    DraftRandom random(seed);
    DraftLevel level;
    level.chapter = chapter.name;
    DraftBuilder builder(level, random, difficulty);
    // Whole metres, a little wider or longer than the difficulty's, so drafts of one difficulty differ.
    const float width = std::round(difficulty.width * random.Between(0.9f, 1.1f));
    const float length = std::round(difficulty.length * random.Between(0.9f, 1.1f));
    const Area frame{-width * 0.5f, width * 0.5f, -length * 0.5f, length * 0.5f};
    builder.Room(frame);
    chapter.lay(builder, frame);
    return level;
}

} // namespace lodestone
