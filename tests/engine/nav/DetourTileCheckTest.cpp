/*
 * Bakes one tile from the walled floor, then alters a copy of its bytes in one way per table row
 * and expects each copy to be refused by CheckDetourTile, by loading from disk and by the
 * navigation system. The helpers find the fields to alter from the tile's own header, counting
 * from the front for polygons and from the back for detail triangles and bounding volumes. The
 * unaltered tile has to pass the check first, since otherwise a refusal would say nothing about
 * the alteration.
 */
#include "tests/engine/nav/NavFixture.h"

#include "engine/core/AssetError.h"
#include "engine/nav/DetourTileCheck.h"
#include "engine/nav/NavMeshBuilder.h"
#include "tests/support/TemporaryDirectory.h"

#include <DetourNavMesh.h>
#include <cstddef>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace nav_tests {
namespace {

using namespace engine;

using DetourTileCheckTest = NavFixture;

// Reads and writes one value of tile data at a byte offset, as a forger edits a file.
template <typename T> T Get(const std::vector<unsigned char>& data, std::size_t offset) {
    // The bytes are copied out because the offset need not suit T's alignment and the buffer holds
    // plain bytes, not a T. The caller keeps offset + sizeof(T) within the data.
    T value;
    std::memcpy(&value, data.data() + offset, sizeof(T));
    return value;
}
// T is deduced from the value, so the argument's type decides how many bytes are overwritten.
// Callers cast to unsigned short or unsigned char for narrow fields; a plain int there would spill
// into the fields that follow.
template <typename T> void Set(std::vector<unsigned char>& data, std::size_t offset, T value) {
    std::memcpy(data.data() + offset, &value, sizeof(T));
}

dtMeshHeader HeaderOf(const std::vector<unsigned char>& data) {
    return Get<dtMeshHeader>(data, 0);
}

// Rounds up to a multiple of four, as Detour pads the sections of a tile: 5 becomes 8, and 8 stays
// 8.
std::size_t Align4(std::size_t bytes) {
    return (bytes + 3) & ~std::size_t{3};
}
// The vertices lie between the header and the polygons, three 4-byte floats each, so 10 vertices
// push the polygons 120 bytes past the header.
std::size_t PolygonsAt(const dtMeshHeader& header) {
    return Align4(sizeof(dtMeshHeader)) + Align4(12 * std::size_t(header.vertCount));
}
// The floor has no off-mesh connections, so the bounding volumes end the data.
std::size_t BoundingVolumesAt(const std::vector<unsigned char>& data) {
    return data.size() - Align4(sizeof(dtBVNode) * std::size_t(HeaderOf(data).bvNodeCount));
}
// Detail triangles take four bytes each and end where the bounding volumes begin, so 10 of them
// start 40 bytes before that point.
std::size_t DetailTrianglesAt(const std::vector<unsigned char>& data) {
    return BoundingVolumesAt(data) - Align4(4 * std::size_t(HeaderOf(data).detailTriCount));
}

// One table row: edit changes a copy of the tile in place, problem is text the refusal's message
// must contain, and name labels the row in test output.
struct Forgery {
    const char* name;
    std::function<void(std::vector<unsigned char>&)> edit;
    const char* problem;
};

// Forged tiles as they were found to crash Detour, and one per index it follows.
TEST_F(DetourTileCheckTest, ForgedTilesAreRefusedBeforeDetourSeesThem) {
    NavBakeResult baked = BuildNavMesh(FloorGeometry(true), settings);
    ASSERT_TRUE(baked) << baked.Error().message;
    const std::vector<unsigned char> sound = *baked;
    const Result<void> checked = CheckDetourTile(sound);
    ASSERT_TRUE(checked) << checked.Error().message;
    // With no nodes, BoundingVolumesAt would equal the data's size and the two bounding-volume
    // edits would write past the end.
    ASSERT_GT(HeaderOf(sound).bvNodeCount, 0);

    // Field and value are captured by copy because the returned edit runs long after this call's
    // parameters are gone.
    const auto header = [](std::size_t field, int value) {
        return [=](std::vector<unsigned char>& data) { Set(data, field, value); };
    };
    // Works out the offset when the edit runs, from the copy's header, and always hits polygon 0.
    // The value is auto so that its own type sets the width of the write.
    const auto polygon = [](std::size_t field, auto value) {
        return [=](std::vector<unsigned char>& data) { Set(data, PolygonsAt(HeaderOf(data)) + field, value); };
    };
    const Forgery forgeries[] = {
        {"vertCount 1e6", header(offsetof(dtMeshHeader, vertCount), 1000000), "lay out"},
        {"maxLinkCount 1e8", header(offsetof(dtMeshHeader, maxLinkCount), 100000000), "lay out"},
        {"offMeshConCount 1000", header(offsetof(dtMeshHeader, offMeshConCount), 1000), "offMeshConCount"},
        {"negative polyCount", header(offsetof(dtMeshHeader, polyCount), -1), "negative"},
        {"no links", header(offsetof(dtMeshHeader, maxLinkCount), 0), "maxLinkCount"},
        {"fewer detail meshes", header(offsetof(dtMeshHeader, detailMeshCount), 1), "detailMeshCount"},
        {"vertex past the end",
         [](std::vector<unsigned char>& data) {
             // Vertex indices run from 0 to vertCount - 1, so vertCount is the smallest one out of
             // range.
             Set(data, PolygonsAt(HeaderOf(data)) + offsetof(dtPoly, verts),
                 static_cast<unsigned short>(HeaderOf(data).vertCount));
         },
         "names vertex"},
        {"neighbour past the end",
         [](std::vector<unsigned char>& data) {
             // Neighbours are stored as index plus one, with 0 for none. polyCount therefore still
             // names the last polygon, and polyCount + 1 is the first value past it.
             Set(data, PolygonsAt(HeaderOf(data)) + offsetof(dtPoly, neis),
                 static_cast<unsigned short>(HeaderOf(data).polyCount + 1));
         },
         "names neighbour"},
        {"no vertices", polygon(offsetof(dtPoly, vertCount), static_cast<unsigned char>(0)), "has 0 vertices"},
        {"an edge to another tile",
         polygon(offsetof(dtPoly, neis), static_cast<unsigned short>(DT_EXT_LINK | 4)), "names neighbour 0x8004"},
        // As the fuzz target found: Detour's ray walk then goes round for ever.
        {"a polygon wound the other way",
         [](std::vector<unsigned char>& data) {
             // Swaps the first two vertex indices, which are two bytes each: a triangle 0, 1, 2
             // becomes 1, 0, 2 and so runs the other way round.
             const std::size_t at = PolygonsAt(HeaderOf(data)) + offsetof(dtPoly, verts);
             const auto first = Get<unsigned short>(data, at);
             Set(data, at, Get<unsigned short>(data, at + 2));
             Set(data, at + 2, first);
         },
         "polygon 0 is not convex and wound clockwise"},
        {"a neighbour that does not name the polygon back",
         [](std::vector<unsigned char>& data) {
             const std::size_t at = PolygonsAt(HeaderOf(data));
             for (int j = 0; j < DT_VERTS_PER_POLYGON; ++j) {
                 const std::size_t edge = at + offsetof(dtPoly, neis) + 2 * std::size_t(j);
                 if (Get<unsigned short>(data, edge) != 0) {
                     // Picks a value that is sure to differ from the stored one: 1 becomes 3, and
                     // anything else becomes 1. Edges holding 0 are skipped because they have no
                     // neighbour to misname, and the return leaves the other edges as baked.
                     const int other = Get<unsigned short>(data, edge) == 1 ? 3 : 1;
                     Set(data, edge, static_cast<unsigned short>(other));
                     return;
                 }
             }
         },
         "which does not share that edge back"},
        {"an off-mesh type on a ground polygon",
         polygon(offsetof(dtPoly, areaAndtype), static_cast<unsigned char>(DT_POLYTYPE_OFFMESH_CONNECTION << 6)),
         "type"},
        {"a bounding-volume leaf past the polygons",
         [](std::vector<unsigned char>& data) {
             // A leaf keeps its polygon's index in i, so polyCount is the first index out of
             // range.
             Set(data, BoundingVolumesAt(data) + offsetof(dtBVNode, i), HeaderOf(data).polyCount);
         },
         "bounding-volume node 0"},
        {"a bounding-volume escape past the end",
         [](std::vector<unsigned char>& data) {
             // A negative i is an escape, the number of nodes to skip. With 7 nodes this writes
             // -8, which leads from node 0 to beyond the end.
             Set(data, BoundingVolumesAt(data) + offsetof(dtBVNode, i), -(HeaderOf(data).bvNodeCount + 1));
         },
         "bounding-volume node 0"},
        {"a detail triangle naming a vertex the polygon lacks",
         [](std::vector<unsigned char>& data) { Set(data, DetailTrianglesAt(data), static_cast<unsigned char>(200)); },
         "detail triangle 0"},
        {"a vertex that is not a number",
         [](std::vector<unsigned char>& data) { Set(data, Align4(sizeof(dtMeshHeader)), std::nanf("")); },
         "vertex 0 is not a finite number"},
        // Squared distances to it overflow, so Detour's nearest-point search finds no edge.
        {"a vertex far beyond any level",
         [](std::vector<unsigned char>& data) { Set(data, Align4(sizeof(dtMeshHeader)), 1e30f); },
         "vertex 0 is not a finite number within"},
        // As the fuzz target found: Detour then reads the nearest point off a polygon through a null pointer.
        {"a detail mesh without a boundary edge",
         [](std::vector<unsigned char>& data) {
             // The fourth byte of a detail triangle holds its edge flags. All triangles are
             // cleared, since one flag left on a polygon would still give that polygon a boundary.
             for (int t = 0; t < HeaderOf(data).detailTriCount; ++t) {
                 Set(data, DetailTrianglesAt(data) + 4 * std::size_t(t) + 3, static_cast<unsigned char>(0));
             }
         },
         "has no triangle on its polygon's boundary"},
    };
    testing_support::TemporaryDirectory folder;
    const auto file = folder.Path() / "forged.navmesh";
    for (const Forgery& forgery : forgeries) {
        // Each row starts from a fresh copy, so alterations do not add up and the message can be
        // tied to one edit.
        std::vector<unsigned char> data = sound;
        forgery.edit(data);
        const Result<void> checked = CheckDetourTile(data);
        ASSERT_FALSE(checked) << forgery.name;
        const std::string& problem = checked.Error().message;
        EXPECT_NE(problem.find(forgery.problem), std::string::npos) << forgery.name << ": " << problem;
        // A forger writes a fresh hash: loading refuses the file all the same, and the system adds nothing.
        NavMeshData(data, 0).Save(file, "levels/forged.navmesh");
        // Catching by hand, rather than with EXPECT_THROW, lets the test read the error's file and
        // problem. The ADD_FAILURE line is reached only when Load returns.
        try {
            NavMeshData::Load(file, "levels/forged.navmesh");
            ADD_FAILURE() << forgery.name << " loaded";
        } catch (const AssetError& error) {
            EXPECT_EQ(error.file, "levels/forged.navmesh");
            EXPECT_NE(error.problem.find("not sound"), std::string::npos) << error.problem;
        }
        EXPECT_FALSE(Navigation().AddNavMeshData(std::make_shared<NavMeshData>(data, 0))) << forgery.name;
    }
}

} // namespace
} // namespace nav_tests
