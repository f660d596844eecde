/*
 * Checks SceneRenderer by drawing a box on a floor and measuring pixels of the result, without a
 * reference image. The fixture fills `frame` once with a camera, a light and two surfaces; a test
 * then alters that frame, calls Draw and samples the image where OnScreen says a world point
 * lands, so the samples follow the camera. Draw leaves the counts of the latest drawing in
 * `stats`. The floor is surface 0 and the box surface 1, an order the see-through test relies on.
 */
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/GpuMesh.h"
#include "tests/engine/render/gl/GlFixture.h"

#include <array>
#include <glm/gtc/matrix_transform.hpp>

namespace gl_test {
namespace {

// A unit cube centred on the origin, four vertices per face with the face's normal.
engine::gl::GpuMesh MakeCube() {
    // A corner shared between faces could hold just one normal, so each face brings its own four:
    // 24 vertices, 36 indices and 12 triangles in all.
    std::vector<engine::gl::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            engine::Vector3 normal{0.0f};
            normal[axis] = sign;
            // `u` must not be parallel to the normal, or the cross product below would be zero and
            // the face would collapse.
            const engine::Vector3 u = axis == 0 ? engine::Vector3{0, 1, 0} : engine::Vector3{1, 0, 0};
            const engine::Vector3 v = glm::cross(normal, u);
            const auto base = static_cast<std::uint32_t>(vertices.size());
            for (const auto& [a, b] :
                 std::array<std::pair<float, float>, 4>{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}}) {
                vertices.push_back({(normal + u * a + v * b) * 0.5f, normal});
            }
            // The corners go round the face, so the two triangles share the diagonal from corner 0
            // to corner 2. With v = normal x u, the winding relative to the normal is the same on
            // all six faces.
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    return engine::gl::GpuMesh(vertices, indices);
}

engine::Matrix4 Placed(engine::Vector3 position, engine::Vector3 scale) {
    // Scales first and moves afterwards, so `position` stays in world units. The floor, centred at
    // y = -0.05 and 0.1 thick, has its top at y = 0, where the box stands.
    return glm::scale(glm::translate(engine::Matrix4{1.0f}, position), scale);
}

// A 1 m cube standing on a 20 m floor, seen from above and behind; the light
// comes from the left (travelling +x) and steeply down.
class SceneRendererTest : public GlTest {
protected:
    SceneRendererTest() : cube(MakeCube()), scene(engine::gl::GlslDialect::Glsl330) {
        frame.view =
            glm::lookAtLH(engine::Vector3{0, 6, -8}, engine::Vector3{0, 0, 0}, engine::Vector3{0, 1, 0});
        frame.projection = glm::perspectiveLH_NO(glm::radians(50.0f), float(Width) / Height, 0.1f, 100.0f);
        frame.cameraPosition = {0, 6, -8};
        // Each metre of height throws the shadow 1 / 1.5 = 0.67 m towards +x. The box's top edge
        // at x = 0.5, y = 1 therefore shades the floor up to about x = 1.17, which covers the
        // sample point at x = 1.
        frame.lightDirection = glm::normalize(engine::Vector3{1, -1.5f, 0});
        frame.surfaces.push_back({&cube,
                                  &floorMaterial,
                                  engine::gl::SurfaceKind::Lit,
                                  Placed({0, -0.05f, 0}, {20, 0.1f, 20}),
                                  {0.8f, 0.8f, 0.8f, 1},
                                  true,
                                  1});
        frame.surfaces.push_back({&cube,
                                  &boxMaterial,
                                  engine::gl::SurfaceKind::Lit,
                                  Placed({0, 0.5f, 0}, {1, 1, 1}),
                                  {0.9f, 0.3f, 0.2f, 1},
                                  true,
                                  2});
    }
    engine::gl::FrameImage Draw() {
        glViewport(0, 0, Width, Height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The renderer gets a copy, so nothing it does to the frame reaches a later Draw of the
        // same test.
        engine::gl::SceneFrame copy = frame;
        stats = {};
        scene.Draw(copy, stats);
        return engine::gl::FrameImage::ReadFramebuffer(Width, Height);
    }
    // The mean brightness of the floor in a small window of pixels.
    static float Brightness(const engine::gl::FrameImage& image, engine::Vector2 pixel) {
        // Averages 7 x 7 pixels of three channels each to a figure from 0 to 255; the centre has
        // to lie at least 3 pixels inside the image.
        float sum = 0.0f;
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                const std::uint8_t* p = Pixel(image, int(pixel.x) + dx, int(pixel.y) + dy);
                sum += p[0] + p[1] + p[2];
            }
        }
        return sum / (49.0f * 3.0f);
    }
    // Where a world point lands on the screen, in pixels from the bottom-left.
    engine::Vector2 OnScreen(engine::Vector3 world) const {
        // Dividing by w gives -1 to 1 on each axis, and the next step 0 to 1. The origin, which
        // the camera looks at, comes out at 0.5, 0.5: the middle of the image. The point must be
        // in front of the camera.
        const engine::Vector4 clip = frame.projection * frame.view * engine::Vector4(world, 1.0f);
        return (engine::Vector2(clip) / clip.w * 0.5f + 0.5f) * engine::Vector2(Width, Height);
    }

    engine::gl::GpuMesh cube;
    engine::gl::SceneRenderer scene;
    engine::gl::SceneFrame frame;
    engine::gl::RenderStats stats;
    // Only the addresses of these two are used; being different, they keep the floor and the box
    // in separate draw calls.
    int floorMaterial = 0;
    int boxMaterial = 0;
};

TEST_F(SceneRendererTest, TheBoxShadowsTheFloorOnTheSideAwayFromTheLight) {
    const engine::gl::FrameImage image = Draw();
    Keep(image, "scene_shadow");
    // The light travels +x: the shadow falls at +x of the box, the -x side stays lit.
    const float shadowed = Brightness(image, OnScreen({1.0f, 0.0f, 0.0f}));
    const float lit = Brightness(image, OnScreen({-1.0f, 0.0f, 0.0f}));
    EXPECT_LT(shadowed, lit * 0.75f);
    // The box's top, which the light falls on, is brighter than its front, which the light grazes.
    EXPECT_GT(Brightness(image, OnScreen({0.0f, 1.0f, 0.0f})),
              Brightness(image, OnScreen({0.0f, 0.5f, -0.5f})) + 30);

    // The same spot without shadows has to match the lit side, which shows that the darkness came
    // from the shadow and not from the floor's shading.
    frame.shadows = false;
    const engine::gl::FrameImage unshadowed = Draw();
    EXPECT_NEAR(Brightness(unshadowed, OnScreen({1.0f, 0.0f, 0.0f})), lit, 3.0f);
}

TEST_F(SceneRendererTest, EveryGraphicsQualityShadowsTheFloorThroughAMapOfItsOwnSide) {
    frame.shadows = false;
    const float unshadowed = Brightness(Draw(), OnScreen({1.0f, 0.0f, 0.0f}));
    frame.shadows = true;
    for (const engine::GraphicsQuality quality :
         {engine::GraphicsQuality::Low, engine::GraphicsQuality::Medium, engine::GraphicsQuality::High}) {
        scene.SetShadowQuality(engine::ShadowsFor(quality));
        const engine::gl::FrameImage image = Draw();
        EXPECT_EQ(scene.ShadowSide(), engine::ShadowsFor(quality).side);
        EXPECT_LT(Brightness(image, OnScreen({1.0f, 0.0f, 0.0f})), unshadowed * 0.75f) << engine::NameOf(quality);
        EXPECT_NEAR(Brightness(image, OnScreen({-1.0f, 0.0f, 0.0f})), unshadowed, 3.0f)
            << engine::NameOf(quality) << ": the lit side is as bright as without shadows";
    }
}

TEST_F(SceneRendererTest, ASurfaceSeenThroughWhatHidesItShowsItsFlatColourThereAndOnlyThere) {
    frame.shadows = false;
    int wallMaterial = 0;
    // A grey wall between the camera and the box's top; the box's sides still show beside it.
    frame.surfaces.push_back({&cube,
                              &wallMaterial,
                              engine::gl::SurfaceKind::Lit,
                              Placed({0, 1.2f, -2.0f}, {0.6f, 2.4f, 0.1f}),
                              {0.5f, 0.5f, 0.5f, 1},
                              true,
                              3});
    // The line from the camera to the box's top passes z = -2 at y = 2.25, under the wall's upper
    // edge at 2.4, so the wall hides it. The line to `beside` passes there at x = 0.36, clear of
    // the wall's side at 0.3.
    const engine::Vector2 hidden = OnScreen({0.0f, 1.0f, 0.0f});
    const engine::Vector2 beside = OnScreen({0.45f, 0.5f, -0.5f});
    const engine::gl::FrameImage plain = Draw();
    // Index 1 is the box. The colour is pure green, so where it covers the grey wall the green
    // channel must rise and the red one fall.
    frame.surfaces[1].seeThrough = {0.0f, 1.0f, 0.0f, 0.6f};
    const engine::gl::FrameImage seen = Draw();
    Keep(seen, "scene_see_through");
    const std::uint8_t* wall = Pixel(plain, int(hidden.x), int(hidden.y));
    const std::uint8_t* outline = Pixel(seen, int(hidden.x), int(hidden.y));
    EXPECT_GT(outline[1], wall[1] + 60) << "green over the wall where the box is behind it";
    EXPECT_LT(outline[0], wall[0]);
    for (const engine::Vector2 pixel : {beside, OnScreen({3.0f, 0.0f, 3.0f})}) {
        const std::uint8_t* before = Pixel(plain, int(pixel.x), int(pixel.y));
        const std::uint8_t* after = Pixel(seen, int(pixel.x), int(pixel.y));
        EXPECT_EQ(std::vector<int>(before, before + 3), std::vector<int>(after, after + 3))
            << "the box where it shows, and the floor, look as they did";
    }
}

TEST_F(SceneRendererTest, SurfacesSharingMeshAndMaterialDrawInOneCallWithTheirOwnColours) {
    frame.shadows = false;
    for (int i = 0; i < 200; ++i) {
        // Twenty columns and ten rows: i = 130 gives column 10 and row 6, so x = 0.5 and z = 1.5.
        // The even column count makes neighbours along x differ in colour.
        const float x = float(i % 20) - 9.5f;
        const float z = float(i / 20) - 4.5f;
        frame.surfaces.push_back({&cube,
                                  &boxMaterial,
                                  engine::gl::SurfaceKind::Lit,
                                  Placed({x, 2.0f, z}, {0.3f, 0.3f, 0.3f}),
                                  {i % 2 == 0 ? 1.0f : 0.0f, 0.0f, i % 2 == 0 ? 0.0f : 1.0f, 1.0f},
                                  true,
                                  std::uint64_t(10 + i)});
    }
    const engine::gl::FrameImage image = Draw();
    // Sharing takes the same mesh, material address and kind, which the small boxes have in common
    // with the big one; the floor differs by its material.
    EXPECT_EQ(stats.drawCalls, 2) << "the floor, and the box with the 200 others";
    EXPECT_EQ(stats.triangles, 202 * 12);
    // Neighbouring instances keep their own colours.
    const auto at = [&](engine::Vector3 world) {
        const engine::Vector2 pixel = OnScreen(world);
        return Pixel(image, int(pixel.x), int(pixel.y));
    };
    // Boxes 130 (even: red) and 129 (odd: blue), side by side in the row at z = 1.5.
    const std::uint8_t* red = at({0.5f, 2.15f, 1.5f});
    const std::uint8_t* blue = at({-0.5f, 2.15f, 1.5f});
    EXPECT_GT(red[0], 100);
    EXPECT_LT(red[2], 30);
    EXPECT_GT(blue[2], 100);
    EXPECT_LT(blue[0], 30);
}

TEST_F(SceneRendererTest, TransparentSurfacesBlendOverWhatIsBehindThemAndFogFadesDistance) {
    frame.shadows = false;
    frame.surfaces.push_back({&cube,
                              &floorMaterial,
                              engine::gl::SurfaceKind::TransparentUnlit,
                              Placed({0, 0.5f, -2.0f}, {1.5f, 1.5f, 0.1f}),
                              {0.0f, 0.0f, 1.0f, 0.5f},
                              false,
                              3});
    const engine::gl::FrameImage image = Draw();
    const engine::Vector2 glass = OnScreen({0.0f, 0.5f, -2.05f});
    const std::uint8_t* behind = Pixel(image, int(glass.x), int(glass.y));
    // The glass itself has no red, so any red in this pixel must come from what lies behind it.
    EXPECT_GT(behind[2], 100) << "the blue glass shows";
    EXPECT_GT(behind[0], 40) << "the red box shows through";

    frame.fogStart = 1.0f;
    frame.fogEnd = 8.0f;
    frame.fogColor = {0.0f, 1.0f, 0.0f};
    const engine::gl::FrameImage fogged = Draw();
    // This floor point is about 18 m from the camera, far past the fog's end at 8, so hardly
    // anything but the fog's green may remain.
    const engine::Vector2 far = OnScreen({0.0f, 0.0f, 9.0f});
    const std::uint8_t* distant = Pixel(fogged, int(far.x), int(far.y));
    EXPECT_GT(distant[1], 240);
    EXPECT_LT(distant[0], 15);
}

} // namespace
} // namespace gl_test
