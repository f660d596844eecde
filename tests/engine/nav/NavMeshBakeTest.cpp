/*
 * Follows a navigation mesh from its source to its file: collecting triangles from a template,
 * baking them, hashing geometry together with settings, and saving and loading the result. Baking
 * reports trouble through a result, which is tested before its value or error is read, whereas
 * loading throws AssetError. The template is put together in memory from ObjectWith and Box.
 */
#include "tests/engine/nav/NavFixture.h"

#include "engine/assets/Template.h"
#include "engine/core/AssetError.h"
#include "engine/core/AtomicFile.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavigationStatic.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace nav_tests {
namespace {

using namespace engine;

using NavMeshBakeTest = NavFixture;

// The geometry is built anew for each call, so equal bytes and hashes come from equal values and
// not from a shared object.
TEST_F(NavMeshBakeTest, TheSameGeometryAndSettingsBakeTheSameBytesAndHash) {
    const NavBakeResult first = BuildNavMesh(FloorGeometry(true), settings);
    const NavBakeResult second = BuildNavMesh(FloorGeometry(true), settings);
    ASSERT_TRUE(first) << first.Error().message;
    ASSERT_TRUE(second) << second.Error().message;
    EXPECT_FALSE(first->empty());
    EXPECT_EQ(*first, *second);
    EXPECT_EQ(NavMeshData::HashOf(FloorGeometry(true), settings),
              NavMeshData::HashOf(FloorGeometry(true), settings));
    // A change of geometry or of a setting changes the hash the file records.
    NavBakeSettings wider = settings;
    // This has to differ from the radius in the fixture's settings, or the last expectation would
    // compare two equal hashes.
    wider.agentRadius = 0.8f;
    EXPECT_NE(NavMeshData::HashOf(FloorGeometry(true), settings),
              NavMeshData::HashOf(FloorGeometry(false), settings));
    EXPECT_NE(NavMeshData::HashOf(FloorGeometry(true), settings),
              NavMeshData::HashOf(FloorGeometry(true), wider));
}

TEST_F(NavMeshBakeTest, NoWalkableGeometryIsAnError) {
    EXPECT_FALSE(BuildNavMesh(NavGeometry{}, settings).Ok());
    // A wall alone: steeper than the agent climbs and too narrow on top.
    NavGeometry pole;
    // Unlike the empty geometry above, this has triangles: a box from y = 0 to y = 10 whose top is
    // 0.3 m square.
    pole.AddBox(Matrix4{1.0f}, {0.0f, 5.0f, 0.0f}, {0.3f, 10.0f, 0.3f});
    const NavBakeResult result = BuildNavMesh(pole, settings);
    ASSERT_FALSE(result);
    EXPECT_NE(result.Error().message.find("no walkable"), std::string::npos);
}

TEST_F(NavMeshBakeTest, GeometryBeyondTheGridIsAnErrorNotAnOverflow) {
    // Scales x and z through the matrix and leaves the height alone, so the floor becomes 20 m
    // times the scale on each side.
    const auto scaled = [](float scale) {
        NavGeometry geometry;
        geometry.AddBox(glm::scale(Matrix4{1.0f}, Vector3{scale, 1.0f, scale}), {0.0f, -0.5f, 0.0f},
                        {20.0f, 1.0f, 20.0f});
        return geometry;
    };
    // Each text must appear in the error. Scale 41 lies just past the limit, as 820 / 0.2 gives
    // 4100 cells against 4096, while 1e30 is still a finite float and so must be caught by its
    // span.
    const std::pair<float, const char*> cases[] = {
        {1e30f, "spans 2e+31 x 2e+31 m, more than 4096 cells"},
        // 20 m x 41 at 0.2 m cells: wider than the grid may be.
        {41.0f, "spans 820 x 820 m, more than 4096 cells"},
        {std::numeric_limits<float>::infinity(), "not a finite number"},
    };
    for (const auto& [scale, problem] : cases) {
        const NavBakeResult result = BuildNavMesh(scaled(scale), settings);
        ASSERT_FALSE(result) << scale;
        EXPECT_NE(result.Error().message.find(problem), std::string::npos) << result.Error().message;
    }
}

ObjectModel ObjectWith(const std::string& name, Vector3 position,
                       std::vector<std::shared_ptr<Component>> components) {
    ObjectModel object;
    object.name = name;
    object.position = position;
    for (auto& component : components) {
        ComponentModel model;
        // The vector was taken by value, so its pointers can be moved out without touching the
        // caller's.
        model.prototype = std::move(component);
        object.components.push_back(std::move(model));
    }
    return object;
}

// The size is in full edge lengths: the ground below, 1 m high and centred at y = -0.5, reaches
// down to -1.
std::shared_ptr<Component> Box(Vector3 size, bool trigger = false) {
    auto box = std::make_shared<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
}

// Each child stands for one rule: a trigger is left out, a collider with a Rigidbody is left out,
// the same pair marked NavigationStatic is kept, and an inactive object is left out.
TEST_F(NavMeshBakeTest, TheTemplateGeometryIsItsStaticSolidCollidersAndNavigationStaticObjects) {
    Template level;
    ObjectModel root = ObjectWith("Level", {0.0f, 0.0f, 0.0f}, {});
    root.children.push_back(ObjectWith("Ground", {0.0f, -0.5f, 0.0f}, {Box({10.0f, 1.0f, 10.0f})}));
    root.children.push_back(ObjectWith("Volume", {0.0f, 0.0f, 0.0f}, {Box({1.0f, 1.0f, 1.0f}, true)}));
    root.children.push_back(
        ObjectWith("Crate", {2.0f, 0.5f, 0.0f}, {Box({1.0f, 1.0f, 1.0f}), std::make_shared<Rigidbody>()}));
    root.children.push_back(ObjectWith(
        "Platform", {0.0f, 0.0f, 0.0f},
        {Box({1.0f, 1.0f, 1.0f}), std::make_shared<Rigidbody>(), std::make_shared<NavigationStatic>()}));
    ObjectModel hidden = ObjectWith("Hidden", {0.0f, 0.0f, 0.0f}, {Box({1.0f, 1.0f, 1.0f})});
    hidden.active = false;
    root.children.push_back(std::move(hidden));
    level.roots.push_back(std::move(root));

    const NavGeometry geometry = CollectNavGeometry(level);
    // Two boxes of twelve triangles: the ground and the marked platform.
    ASSERT_EQ(geometry.TriangleCount(), 24);
    // Vertices are stored flat as x, y, z, so 3 * i + 1 is a height. A lowest value of -1 shows
    // that the ground's own position was applied; without it the box would end at -0.5.
    float lowest = 1e9f;
    for (int i = 0; i < geometry.VertexCount(); ++i) {
        lowest = std::min(lowest, geometry.vertices[3 * i + 1]);
    }
    EXPECT_FLOAT_EQ(lowest, -1.0f);
    // Ground tops face up, so Recast finds them walkable.
    EXPECT_TRUE(BuildNavMesh(geometry, settings).Ok());
}

TEST_F(NavMeshBakeTest, AFileKeepsTheDataAndHashAndBadFilesAreErrorsNamingTheFile) {
    testing_support::TemporaryDirectory folder;
    const auto file = folder.Path() / "level.navmesh";
    NavBakeResult baked = BuildNavMesh(FloorGeometry(true), settings);
    ASSERT_TRUE(baked) << baked.Error().message;
    // The hash need not belong to this geometry, because the test asks only that the same number
    // comes back from the file.
    const NavMeshData saved(std::move(baked).Value(), 0x1234567890abcdefull);
    saved.Save(file, "levels/level.navmesh");
    const std::shared_ptr<NavMeshData> loaded = NavMeshData::Load(file, "levels/level.navmesh");
    EXPECT_EQ(loaded->DetourData(), saved.DetourData());
    EXPECT_EQ(loaded->SourceHash(), saved.SourceHash());

    const std::string bytes = ReadWholeFile(file).Value();
    std::string otherVersion = bytes;
    // The first four bytes are the tag that the LNAX case replaces, and the version starts right
    // after them.
    otherVersion[4] = 9;
    std::string damaged = bytes;
    // Flips one bit in the middle. The length, tag and version stay as they were, which leaves the
    // hash to reveal the change.
    damaged[damaged.size() / 2] ^= 0x10;
    const std::pair<std::string, std::string> cases[] = {
        {"LNAX" + bytes.substr(4), "not a navigation mesh"},
        {otherVersion, "format version 9"},
        {bytes.substr(0, bytes.size() - 1), "cut short"},
        {damaged, "does not match its hash"},
    };
    // Every case overwrites the same file, so each load sees one kind of damage alone.
    for (const auto& [contents, problem] : cases) {
        ASSERT_TRUE(WriteFileAtomically(file, contents));
        try {
            NavMeshData::Load(file, "levels/level.navmesh");
            ADD_FAILURE() << "expected an error about: " << problem;
        } catch (const AssetError& error) {
            EXPECT_EQ(error.file, "levels/level.navmesh");
            EXPECT_NE(error.problem.find(problem), std::string::npos) << error.problem;
        }
    }
    // A file that does not exist is reported with the same exception type as a bad one.
    EXPECT_THROW(NavMeshData::Load(folder.Path() / "missing.navmesh", "missing.navmesh"), AssetError);
}

} // namespace
} // namespace nav_tests
