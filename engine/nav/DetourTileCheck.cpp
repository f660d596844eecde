/*
 * Checks that a block of bytes is a well-formed Detour navigation mesh tile before its counts,
 * offsets and indices are relied on. CheckDetourTile hands the bytes to a TileCheck, whose Run
 * copies out the header, checks it, derives from its counts where each array starts, and compares
 * the resulting size with the real one. Only then do the checks of the single arrays run, since
 * they read at those offsets without bounds checks of their own. The first problem found ends the
 * run and comes back as the error.
 */
#include "engine/nav/DetourTileCheck.h"

#include <DetourNavMesh.h>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fmt/format.h>

namespace engine {
namespace {

// Rounds up to the next multiple of 4: 5 becomes 8, and 8 stays 8.
constexpr std::uint64_t Align4(std::uint64_t bytes) {
    return (bytes + 3u) & ~std::uint64_t{3u};
}

// Detour's nearest-point search keeps the closest edge by squared distance,
// starting from the largest float: a distance that overflows to infinity (or
// is not a number) finds no edge and Detour reads through a null pointer. So
// every coordinate stays within a bound whose squares add up finitely.
constexpr float MaxCoordinate = 1.0e6f;

// The bound itself passes. A NaN fails too, because any comparison with it is false, so no
// separate test is needed.
bool Finite(std::span<const float> values) {
    return std::ranges::all_of(values, [](float value) { return std::abs(value) <= MaxCoordinate; });
}

// Where each array starts, laid out as dtNavMesh::addTile lays it out.
struct TileLayout {
    // Byte offsets from the start of the tile data; `end` is the size that the whole tile must
    // have.
    std::uint64_t verts = 0, polys = 0, links = 0, detailMeshes = 0, detailVerts = 0, detailTris = 0,
                  bvTree = 0, offMeshCons = 0, end = 0;
};

// The counts must already be known not to be negative: a negative int would turn into a huge
// unsigned number here. Computing in 64 bits keeps the products of large counts from wrapping to a
// small, plausible size.
TileLayout LayOut(const dtMeshHeader& header) {
    const auto bytes = [](std::uint64_t count, std::uint64_t size) { return Align4(count * size); };
    TileLayout at;
    at.verts = Align4(sizeof(dtMeshHeader));
    at.polys = at.verts + bytes(header.vertCount, 3 * sizeof(float));
    at.links = at.polys + bytes(header.polyCount, sizeof(dtPoly));
    at.detailMeshes = at.links + bytes(header.maxLinkCount, sizeof(dtLink));
    at.detailVerts = at.detailMeshes + bytes(header.detailMeshCount, sizeof(dtPolyDetail));
    at.detailTris = at.detailVerts + bytes(header.detailVertCount, 3 * sizeof(float));
    // A detail triangle takes four bytes: three vertex numbers and one byte of edge flags.
    at.bvTree = at.detailTris + bytes(header.detailTriCount, 4);
    at.offMeshCons = at.bvTree + bytes(header.bvNodeCount, sizeof(dtBVNode));
    at.end = at.offMeshCons + bytes(header.offMeshConCount, sizeof(dtOffMeshConnection));
    return at;
}

// Reads the tile's entries by copy, so data that is not aligned is read safely.
class TileCheck {
public:
    // Keeps a view and not a copy, so the bytes must outlive the check.
    explicit TileCheck(std::span<const unsigned char> data) : data(data) {}

    Result<void> Run() {
        if (data.size() < sizeof(dtMeshHeader)) {
            return Error{"shorter than a Detour tile header"};
        }
        header = Read<dtMeshHeader>(0);
        if (Result<void> checked = CheckHeader(); !checked) {
            return checked;
        }
        at = LayOut(header);
        // The sizes must match exactly, so both cut-off data and trailing bytes are refused. From
        // here on, an entry whose index is below its header count lies inside the data.
        if (at.end != data.size()) {
            return Error{fmt::format("the tile header's counts lay out {} bytes, but the tile data holds {}",
                                     at.end, data.size())};
        }
        // The order matters: CheckPolygons reads vertex coordinates and CheckDetail reads polygon
        // vertex counts, so each relies on what an earlier check has established.
        for (auto check : {&TileCheck::CheckVertices, &TileCheck::CheckPolygons, &TileCheck::CheckDetail,
                           &TileCheck::CheckBoundingVolumes, &TileCheck::CheckOffMeshConnections}) {
            if (Result<void> checked = (this->*check)(); !checked) {
                return checked;
            }
        }
        return {};
    }

private:
    // Does no bounds check; the caller must know that the offset plus the size of T stays within
    // the data.
    template <typename T> T Read(std::uint64_t offset) const {
        T value;
        std::memcpy(&value, data.data() + offset, sizeof(T));
        return value;
    }
    // The index counts entries of type T, not bytes, so an array of vertices read as floats needs
    // three times the vertex number.
    template <typename T> T Entry(std::uint64_t start, std::uint64_t index) const {
        return Read<T>(start + index * sizeof(T));
    }

    Result<void> CheckHeader() const {
        if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) {
            return Error{fmt::format("not Detour tile data of version {}", DT_NAVMESH_VERSION)};
        }
        // Detour takes the size of a tile's data as an int.
        if (data.size() > static_cast<std::size_t>(INT_MAX)) {
            return Error{"the tile data is larger than Detour can address"};
        }
        // These header fields are signed, and LayOut and the loops below need them at zero or
        // above.
        const std::pair<const char*, int> counts[] = {
            {"polyCount", header.polyCount},           {"vertCount", header.vertCount},
            {"maxLinkCount", header.maxLinkCount},     {"detailMeshCount", header.detailMeshCount},
            {"detailVertCount", header.detailVertCount}, {"detailTriCount", header.detailTriCount},
            {"bvNodeCount", header.bvNodeCount},       {"offMeshConCount", header.offMeshConCount},
            {"offMeshBase", header.offMeshBase}};
        for (const auto& [name, count] : counts) {
            if (count < 0) {
                return Error{fmt::format("the tile header's {} is negative ({})", name, count)};
            }
        }
        if (header.polyCount < 1 || header.polyCount > MaxTilePolygons) {
            return Error{fmt::format("the tile header's polyCount {} is not between 1 and {}",
                                     header.polyCount, MaxTilePolygons)};
        }
        // addTile threads a free list through the links and writes the last one.
        if (header.maxLinkCount < 1) {
            return Error{"the tile header's maxLinkCount is 0"};
        }
        // Off-mesh connections are the last polygons, one each, and have no detail mesh.
        if (header.offMeshBase > header.polyCount ||
            header.offMeshConCount != header.polyCount - header.offMeshBase) {
            return Error{fmt::format("the tile header's offMeshBase {} and offMeshConCount {} do not end at "
                                     "polyCount {}",
                                     header.offMeshBase, header.offMeshConCount, header.polyCount)};
        }
        // Detail mesh i belongs to ground polygon i, which CheckDetail depends on. With 12
        // polygons and an offMeshBase of 10, polygons 10 and 11 are the off-mesh connections and
        // there must be 10 detail meshes.
        if (header.detailMeshCount != header.offMeshBase) {
            return Error{fmt::format("the tile header's detailMeshCount {} is not its {} ground polygons",
                                     header.detailMeshCount, header.offMeshBase)};
        }
        const float values[] = {header.walkableHeight, header.walkableRadius, header.walkableClimb,
                                header.bmin[0],        header.bmin[1],        header.bmin[2],
                                header.bmax[0],        header.bmax[1],        header.bmax[2],
                                header.bvQuantFactor};
        if (!Finite(values)) {
            return Error{
                fmt::format("the tile header has a number that is not finite or beyond {:g}", MaxCoordinate)};
        }
        return {};
    }

    // `count` is a number of vertices with three floats each, so float 7 is reported as part of
    // vertex 2. A count of 0 passes.
    Result<void> CheckFloats(std::uint64_t start, int count, const char* what) const {
        for (std::uint64_t i = 0; i < static_cast<std::uint64_t>(count) * 3; ++i) {
            if (!Finite(std::array{Entry<float>(start, i)})) {
                return Error{
                    fmt::format("{} {} is not a finite number within {:g} m", what, i / 3, MaxCoordinate)};
            }
        }
        return {};
    }

    Result<void> CheckVertices() const {
        if (Result<void> checked = CheckFloats(at.verts, header.vertCount, "vertex"); !checked) {
            return checked;
        }
        return CheckFloats(at.detailVerts, header.detailVertCount, "detail vertex");
    }

    Result<void> CheckPolygons() const {
        for (int i = 0; i < header.polyCount; ++i) {
            const auto poly = Entry<dtPoly>(at.polys, i);
            const bool ground = i < header.offMeshBase;
            const int type = ground ? DT_POLYTYPE_GROUND : DT_POLYTYPE_OFFMESH_CONNECTION;
            if (poly.getType() != type) {
                return Error{fmt::format("polygon {} is not of the type its place in the tile gives it", i)};
            }
            // An off-mesh connection is a polygon of just its two end points.
            if (ground ? (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) : poly.vertCount != 2) {
                return Error{fmt::format("polygon {} has {} vertices", i, poly.vertCount)};
            }
            // Neighbours are numbered from one, with 0 for an edge that has none. With an
            // offMeshBase of 10, the values 1 to 10 name polygons 0 to 9 and 11 is refused.
            for (int j = 0; j < poly.vertCount; ++j) {
                if (poly.verts[j] >= header.vertCount) {
                    return Error{
                        fmt::format("polygon {} names vertex {} of {}", i, poly.verts[j], header.vertCount)};
                }
                // A tile stands alone (one per layer of the one tile column): no edge leads to another tile.
                if (poly.neis[j] > unsigned(header.offMeshBase)) {
                    return Error{fmt::format("polygon {} edge {} names neighbour {:#x}", i, j, poly.neis[j])};
                }
            }
        }
        // This needs a second pass: CheckShape also reads the neighbours, which may come later in
        // the array, and uses their vertex counts as a divisor.
        for (int i = 0; i < header.offMeshBase; ++i) {
            if (Result<void> checked = CheckShape(i); !checked) {
                return checked;
            }
        }
        return {};
    }

    // Detour walks a ray from polygon to polygon across the edge it leaves by
    // and never gives up: polygons that fold over each other or name
    // neighbours that are not across that edge send it round for ever. So
    // every ground polygon is strictly convex, wound as Recast winds them
    // (clockwise seen from above), and each neighbour shares the edge, the
    // other way round, and names this polygon back.
    Result<void> CheckShape(int i) const {
        const auto poly = Entry<dtPoly>(at.polys, i);
        const int count = poly.vertCount;
        // Gives x and z only, as the shape is judged from above and height plays no part. The
        // index wraps round: in a polygon of 4 vertices, 5 means vertex 1.
        const auto vertex = [&](int j) {
            const std::uint64_t index = poly.verts[j % count];
            return std::array{Entry<float>(at.verts, 3 * index), Entry<float>(at.verts, 3 * index + 2)};
        };
        for (int j = 0; j < count; ++j) {
            // The sign of this cross product tells which way the corner at b turns. For (0, 0),
            // (0, 1), (1, 1) it is 0 * 1 - 1 * 1 = -1, which passes; the same corner walked
            // backwards gives 1.
            const auto a = vertex(j), b = vertex(j + 1), c = vertex(j + 2);
            const double turn = (double(b[0]) - a[0]) * (double(c[1]) - a[1]) -
                                (double(b[1]) - a[1]) * (double(c[0]) - a[0]);
            // Zero is refused as well, so three vertices in a line or a repeated vertex do not
            // pass.
            if (!(turn < 0.0)) {
                return Error{fmt::format("polygon {} is not convex and wound clockwise at its vertex {}", i,
                                         (j + 1) % count)};
            }
            if (poly.neis[j] == 0) {
                continue;
            }
            const auto other = Entry<dtPoly>(at.polys, poly.neis[j] - 1);
            bool shared = false;
            // Neighbours walk their common edge in opposite directions: if it runs from vertex 7
            // to 9 here, the other polygon must have 9 followed by 7. That same edge must hold i +
            // 1, this polygon's number counted from one.
            for (int k = 0; k < other.vertCount; ++k) {
                shared = shared || (other.verts[k] == poly.verts[(j + 1) % count] &&
                                    other.verts[(k + 1) % other.vertCount] == poly.verts[j] &&
                                    other.neis[k] == i + 1);
            }
            if (!shared) {
                return Error{
                    fmt::format("polygon {} edge {} names neighbour {}, which does not share that edge back",
                                i, j, poly.neis[j] - 1)};
            }
        }
        return {};
    }

    Result<void> CheckDetail() const {
        for (int i = 0; i < header.detailMeshCount; ++i) {
            const auto detail = Entry<dtPolyDetail>(at.detailMeshes, i);
            // The sums are made in 64 bits, so a base near the top of its type cannot wrap round
            // and seem to fit.
            if (std::uint64_t{detail.vertBase} + detail.vertCount > std::uint64_t(header.detailVertCount) ||
                std::uint64_t{detail.triBase} + detail.triCount > std::uint64_t(header.detailTriCount)) {
                return Error{fmt::format("detail mesh {} reaches past the detail vertices or triangles", i)};
            }
            const int polygonVertices = Entry<dtPoly>(at.polys, i).vertCount;
            // Stays false for a detail mesh without triangles, which is therefore refused too.
            bool boundary = false;
            for (std::uint64_t t = detail.triBase; t < std::uint64_t{detail.triBase} + detail.triCount; ++t) {
                for (std::uint64_t k = 0; k < 3; ++k) {
                    // Numbers below the polygon's vertex count mean its own corners, and the rest
                    // the mesh's detail vertices. With 4 corners and 2 detail vertices, 0 to 5 are
                    // valid and 6 is refused.
                    const int vertex = Read<unsigned char>(at.detailTris + 4 * t + k);
                    if (vertex >= polygonVertices + detail.vertCount) {
                        return Error{
                            fmt::format("detail triangle {} names vertex {} of polygon {}", t, vertex, i)};
                    }
                    // The flag byte holds two bits for each edge, the first edge lowest. A byte of
                    // 4 shifted by 2 for edge 1 gives 1, so that edge is on the boundary.
                    const int edgeFlags = Read<unsigned char>(at.detailTris + 4 * t + 3) >> (2 * k);
                    boundary = boundary || (edgeFlags & DT_DETAIL_EDGE_BOUNDARY) != 0;
                }
            }
            // The nearest point off a polygon lies on one of its detail mesh's boundary edges.
            if (!boundary) {
                return Error{fmt::format("detail mesh {} has no triangle on its polygon's boundary", i)};
            }
        }
        return {};
    }

    Result<void> CheckBoundingVolumes() const {
        for (int n = 0; n < header.bvNodeCount; ++n) {
            // A negative index is the distance to skip, negated: node 3 with -4 leads to node 7.
            // Landing exactly on the node count is allowed, as it ends the walk. INT_MIN is
            // refused because its negation does not fit an int.
            const int index = Entry<dtBVNode>(at.bvTree, n).i;
            const bool leaf = index >= 0;
            // A leaf names a ground polygon; any other node skips ahead, never past the end.
            if (leaf ? index >= header.offMeshBase
                     : index == INT_MIN || std::int64_t{n} - index > std::int64_t{header.bvNodeCount}) {
                return Error{fmt::format("bounding-volume node {} has index {}", n, index)};
            }
        }
        return {};
    }

    Result<void> CheckOffMeshConnections() const {
        for (int c = 0; c < header.offMeshConCount; ++c) {
            const auto connection = Entry<dtOffMeshConnection>(at.offMeshCons, c);
            // Connections stand in the same order as their polygons: with an offMeshBase of 10,
            // connection 1 must name polygon 11.
            if (connection.poly != header.offMeshBase + c) {
                return Error{fmt::format("off-mesh connection {} names polygon {}", c, connection.poly)};
            }
            // `pos` holds both end points, six floats in all. A radius of 0 is accepted.
            if (!Finite(connection.pos) || !Finite(std::array{connection.rad}) || connection.rad < 0.0f) {
                return Error{
                    fmt::format("off-mesh connection {} has a position or radius that is not finite", c)};
            }
        }
        return {};
    }

    std::span<const unsigned char> data;
    dtMeshHeader header{};
    // Meaningless until Run has filled it in, so CheckHeader, which runs earlier, must not use it.
    TileLayout at;
};

} // namespace

Result<void> CheckDetourTile(std::span<const unsigned char> data) {
    return TileCheck(data).Run();
}

} // namespace engine
