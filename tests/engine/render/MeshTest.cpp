/*
 * Checks mesh geometry from three sides: the built-in shapes, the bounds arithmetic, and mesh
 * assets loaded from JSON. The shape test runs once per table entry and walks the triangles to
 * compare winding, normals and size. The asset tests write files into the fixture's temporary
 * folder and load them through its database, either expecting a mesh or looking for the file and
 * field in the error text.
 */
#include "engine/render/Mesh.h"
#include "tests/engine/render/RenderFixture.h"

#include <glm/geometric.hpp>

namespace render_test {
namespace {

using engine::Mesh;
using engine::MeshPrimitives;
using engine::PrimitiveType;
using engine::Vector3;

struct PrimitiveCase {
    PrimitiveType type;
    Vector3 min;
    Vector3 max;
    // Chooses the outward reference: the triangle's centre seen from the origin for closed shapes,
    // the stored normal for flat ones, whose centres lie in their own plane.
    bool closed;
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Every built-in shape can be drawn, has the documented size, and faces out:
// a backend culling clockwise-front triangles must not cull the outside.
TEST_P(PrimitiveTest, HasDocumentedBoundsAndFacesOutward) {
    const PrimitiveCase& shape = GetParam();
    const engine::MeshGeometry mesh = MeshPrimitives::Make(shape.type);
    const engine::Result<void> drawable = mesh.Drawable();
    // Fatal on purpose: the loop below uses the indices to reach into the positions and normals
    // without checks.
    ASSERT_TRUE(drawable) << drawable.Error().message;
    ASSERT_GT(mesh.TriangleCount(), 0);
    ASSERT_EQ(mesh.submeshes.size(), 1u);
    // With one submesh spanning the whole index list, the loop over all indices covers exactly
    // what is drawn.
    EXPECT_EQ(mesh.submeshes[0].indexCount, mesh.indices.size());
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh.bounds.Min()[axis], shape.min[axis], 1e-5f);
        EXPECT_NEAR(mesh.bounds.Max()[axis], shape.max[axis], 1e-5f);
    }
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vector3 a = mesh.positions[mesh.indices[i]];
        const Vector3 b = mesh.positions[mesh.indices[i + 1]];
        const Vector3 c = mesh.positions[mesh.indices[i + 2]];
        // Points to the side from which the corners run clockwise in the engine's convention. For
        // (0,0,0), (0,1,0), (1,0,0) it gives (0,0,-1).
        const Vector3 front = glm::cross(b - a, c - a);
        // The length is twice the triangle's area, so zero means corners that coincide or lie on
        // one line, with no facing to test.
        ASSERT_GT(glm::length(front), 0.0f) << "degenerate triangle " << i / 3;
        // Closed shapes are convex around the origin; flat ones face their normal.
        const Vector3 outward = shape.closed ? (a + b + c) / 3.0f : mesh.normals[mesh.indices[i]];
        EXPECT_GT(glm::dot(front, outward), 0.0f) << "triangle " << i / 3 << " faces inward";
        EXPECT_GT(glm::dot(mesh.normals[mesh.indices[i]], front), 0.0f) << "normal of triangle " << i / 3;
    }
}

// The last argument names each case after its shape. GoogleTest needs these names to be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveTest,
    ::testing::Values(PrimitiveCase{PrimitiveType::Cube, Vector3(-0.5f), Vector3(0.5f), true},
                      PrimitiveCase{PrimitiveType::Sphere, Vector3(-0.5f), Vector3(0.5f), true},
                      PrimitiveCase{PrimitiveType::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
                      PrimitiveCase{PrimitiveType::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
                      PrimitiveCase{PrimitiveType::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, false},
                      PrimitiveCase{PrimitiveType::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, false}),
    [](const auto& info) { return std::string(MeshPrimitives::Name(info.param.type)); });

TEST(BoundsTest, TransformedBoxHoldsTheRotatedCorners) {
    const engine::Bounds box = engine::Bounds::FromMinMax({-1.0f, -0.5f, -0.25f}, {1.0f, 0.5f, 0.25f});
    engine::Matrix4 matrix = glm::translate(engine::Matrix4(1.0f), Vector3{10.0f, 0.0f, 0.0f});
    // The rotation is applied first and the move second. A quarter turn about the up axis swaps x
    // and z, so extents (1, 0.5, 0.25) become (0.25, 0.5, 1) around x = 10.
    matrix = matrix * glm::mat4_cast(engine::Math::AngleAxis(90.0f, engine::Math::Up()));
    const engine::Bounds world = box.Transformed(matrix);
    EXPECT_NEAR(world.center.x, 10.0f, 1e-5f);
    EXPECT_NEAR(world.extents.x, 0.25f, 1e-5f);
    EXPECT_NEAR(world.extents.y, 0.5f, 1e-5f);
    EXPECT_NEAR(world.extents.z, 1.0f, 1e-5f);
    // An empty box has no corners to move; it must stay empty rather than turn into a point at x =
    // 10.
    EXPECT_TRUE(engine::Bounds{}.Transformed(matrix).IsEmpty());
}

TEST_F(RenderTest, MeshAssetsLoadShapesAndData) {
    Write("meshes/Ball.json", R"({"type": "Mesh", "geometry": "Sphere"})");
    // No normals are given, so they are computed. Vertex 0 belongs to the first triangle alone,
    // which keeps its normal free of the second one's tilt.
    Write("meshes/Wedge.json", R"({"type": "Mesh", "geometry": {
        "positions": [[0, 0, 0], [0, 1, 0], [1, 0, 0], [1, 1, 2]],
        "uvs": [[0, 0], [0, 1], [1, 0], [1, 1]],
        "submeshes": [[0, 1, 2], [2, 1, 3]]}})");
    const auto ball = database.Load<Mesh>("meshes/Ball.json");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->Geometry().positions, MeshPrimitives::Make(PrimitiveType::Sphere).positions);

    const auto wedge = database.Load<Mesh>("meshes/Wedge.json");
    ASSERT_NE(wedge, nullptr);
    EXPECT_EQ(wedge->SubMeshCount(), 2);
    // The submeshes share one index list, 0 1 2 2 1 3, so the second starts at index 3 and holds
    // 3.
    EXPECT_EQ(wedge->Geometry().submeshes[1], (engine::SubMesh{3, 3}));
    EXPECT_EQ(wedge->GetBounds(), engine::Bounds::FromMinMax(Vector3{0.0f}, {1.0f, 1.0f, 2.0f}));
    // Computed normals face the front of the clockwise triangle (0,0,0) (0,1,0) (1,0,0): -Z.
    EXPECT_NEAR(wedge->Geometry().normals[0].z, -1.0f, 1e-5f);
}

TEST_F(RenderTest, BrokenMeshAssetsNameTheFileAndField) {
    struct Case {
        const char* geometry;
        const char* fragment;
    };
    const Case cases[] = {
        {R"("Teapot")", "/geometry: expected Cube, Sphere"},
        {R"({"positions": [[0,0,0]], "submeshes": [[0, 0, 1]]})", "/geometry/submeshes/0/2: index 1 is past"},
        {R"({"positions": [[0,0,0]], "submeshes": [[0, 0]]})", "/geometry/submeshes/0: expected three"},
        {R"({"positions": [[0,0,0]], "normals": [], "submeshes": [[0, 0, 0]]})", "0 normals for 1 positions"},
        {R"({"positions": [[0,0]], "submeshes": [[0, 0, 0]]})",
         "/geometry/positions/0: expected an array of 3"},
        {R"({"positions": [[0,0,0]], "submeshes": [[0, 0, 0]], "colours": []})",
         "/geometry/colours: unknown"},
        {R"({"positions": [[0,0,0]]})", "/geometry: missing \"submeshes\""},
    };
    for (const Case& broken : cases) {
        // The same path is rewritten for each case, so a result kept from the case before would
        // show the wrong fragment.
        Write("meshes/Broken.json", std::string(R"({"type": "Mesh", "geometry": )") + broken.geometry + "}");
        const std::string error = LoadError("meshes/Broken.json");
        // A broken file that loads after all gives an empty error text, and that fails here too.
        EXPECT_NE(error.find("meshes/Broken.json"), std::string::npos) << error;
        EXPECT_NE(error.find(broken.fragment), std::string::npos) << error;
    }
}

} // namespace
} // namespace render_test
