/*
 * Draws particle systems and trails through the GL backend and judges them by the colour of single
 * pixels. A test places effects in the world, calls Draw() for an image and uses At() to look up
 * the pixel under a world point, which goes through the same camera that the scene is viewed with.
 * Colour checks are ranges, to leave room for blending and rounding, while background pixels must
 * be exactly black. Draw call counts describe the latest frame, so they are read before the next
 * Draw().
 */
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/Camera.h"
#include "tests/engine/render/gl/GlFixture.h"

#include <array>

namespace gl_test {
namespace {

using engine::Color;
using engine::Vector3;

// Particle systems and trails placed as components, seen by a camera at the
// origin looking along +z over a black background, drawn by the whole backend.
class EffectRenderTest : public GlTest {
protected:
    EffectRenderTest() {
        engine::World::ConstructionScope scope(*world);
        camera = &world->CreateObject("Camera").AddComponent<engine::Camera>();
        camera->nearClipPlane = 0.1f;
        camera->farClipPlane = 100.0f;
    }

    // A stopped system of long-lived, unmoving particles of 1 m at its object's origin.
    engine::ParticleSystem& MakeSystem(const Vector3& position, engine::SimulationSpace space) {
        engine::SceneObject& object = world->CreateObject("Effect");
        object.GetTransform().SetPosition(position);
        engine::World::ConstructionScope scope(*world);
        auto& system = object.AddComponent<engine::ParticleSystem>();
        object.AddComponent<engine::ParticleSystemRenderer>();
        system.main.playOnAwake = false;
        system.main.simulationSpace = space;
        system.main.startLifetime = 100.0f;
        system.main.startSpeed = 0.0f;
        system.main.startSize = 1.0f;
        // With no emission over time, particles come from Emit() alone, and with the shape off
        // they start at the object's origin. Their number and places are therefore known exactly.
        system.emission.rateOverTime = 0.0f;
        system.shape.enabled = false;
        return system;
    }
    engine::gl::FrameImage Draw() { return Render(Color{0.0f, 0.0f, 0.0f, 1.0f}); }
    // Where a world point lands, in pixels from the bottom-left.
    engine::Vector2 OnScreen(const Vector3& point) const {
        // Viewport coordinates run from 0 to 1 and are scaled to pixels. The cast keeps the aspect
        // ratio from being cut to a whole number by integer division.
        const Vector3 viewport = camera->WorldToViewportPoint(point, float(Width) / Height);
        return {viewport.x * Width, viewport.y * Height};
    }
    // The pixel a world point lands on (black, with a failure, when it is off the screen).
    std::array<int, 3> At(const engine::gl::FrameImage& image, const Vector3& point) const {
        const engine::Vector2 pixel = OnScreen(point);
        // Checked before the image is indexed, as a point off the screen would give a pixel
        // outside its data. The upper limits are exclusive: x = Width is already one past the last
        // column.
        if (pixel.x < 0.0f || pixel.y < 0.0f || pixel.x >= float(Width) || pixel.y >= float(Height)) {
            ADD_FAILURE() << "off the screen: " << point.x << ", " << point.y << ", " << point.z;
            return {0, 0, 0};
        }
        const std::uint8_t* p = Pixel(image, int(pixel.x), int(pixel.y));
        return {p[0], p[1], p[2]};
    }

    engine::Camera* camera = nullptr;
};

TEST_F(EffectRenderTest, ParticlesAreCameraFacingDiscsInTheirColourBlendedFarToNear) {
    // Emitted near first, so that only sorting draws the far one underneath.
    engine::ParticleSystem& system = MakeSystem({0.0f, 0.0f, 4.0f}, engine::SimulationSpace::World);
    system.main.startColor = Color{0.0f, 0.0f, 1.0f, 0.6f};
    system.Emit(1);
    // In world space the first particle stays behind at z = 4 when the system moves, so the second
    // appears at z = 8. Each keeps the colour that was set when it was emitted.
    system.GetTransform().SetPosition({0.0f, 0.0f, 8.0f});
    system.main.startColor = Color{1.0f, 0.0f, 0.0f, 0.6f};
    system.Emit(1);
    // A local-space system carries its particle along; its renderer's colour tints it.
    engine::ParticleSystem& carried = MakeSystem({0.0f, 0.0f, 0.0f}, engine::SimulationSpace::Local);
    carried.Emit(1);
    carried.GetComponent<engine::ParticleSystemRenderer>()->GetMaterial().SetColor(
        "_Color", Color{0.0f, 1.0f, 0.0f, 1.0f});
    // Moved after the emission, so the particle is found here only if it follows its object.
    carried.GetTransform().SetPosition({1.2f, 1.5f, 6.0f});

    const engine::gl::FrameImage image = Draw();
    Keep(image, "effect_particles");
    // Both particles lie on the camera's axis, so any point on it falls on the pixel where they
    // overlap. Far to near with alpha 0.6, red first gives 0.6 x 255 = 153; blue over it gives
    // blue 153 and leaves red 0.4 x 153 = 61. The opposite order would swap the two and break the
    // limits below.
    const std::array<int, 3> centre = At(image, {0.0f, 0.0f, 6.0f});
    EXPECT_GT(centre[2], 120) << "the near blue particle is drawn last";
    EXPECT_LT(centre[0], 90) << "the far red one shows only through it";
    EXPECT_GT(centre[0], 30) << "and does show through";
    const std::array<int, 3> tinted = At(image, {1.2f, 1.5f, 6.0f});
    EXPECT_GT(tinted[1], 200) << "white particle times the green material, where its object went";
    EXPECT_LT(tinted[0] + tinted[2], 40);
    const std::array<int, 3> empty = At(image, {-1.2f, 1.5f, 6.0f});
    EXPECT_EQ(empty[0] + empty[1] + empty[2], 0) << "nothing drawn where there is no particle";
    EXPECT_EQ(renderer->LastFrame().drawCalls, 1) << "all particles in one call";

    // Seen from the side, a particle still shows its face: it turns to the camera.
    camera->GetTransform().SetRotation(engine::Math::FromEuler({0.0f, 90.0f, 0.0f}));
    // Removes the blue and red particles, so that the one emitted next is the sole particle of
    // this system.
    system.Clear();
    system.GetTransform().SetPosition({6.0f, 0.0f, 0.0f});
    system.main.startColor = Color{1.0f, 1.0f, 1.0f, 1.0f};
    system.Emit(1);
    const engine::gl::FrameImage side = Draw();
    // The samples run diagonally across the disc, at most about 0.21 m from its centre and well
    // inside its radius of 0.5. A particle still facing along z would be seen edge-on here and
    // miss the outer two.
    for (const float offset : {-0.15f, 0.0f, 0.15f}) {
        EXPECT_GT(At(side, {6.0f, offset, offset})[0], 200) << offset;
    }
}

TEST_F(EffectRenderTest, ATrailIsARibbonFromItsHeadToItsFadingTailInFewCalls) {
    // The return type is spelled out because a plain auto would drop the reference and return a
    // copy of the component.
    const auto makeTrail = [&](float y) -> engine::TrailRenderer& {
        engine::SceneObject& object = world->CreateObject("Comet");
        object.GetTransform().SetPosition({-1.5f, y, 6.0f});
        engine::World::ConstructionScope scope(*world);
        auto& trail = object.AddComponent<engine::TrailRenderer>();
        trail.time = 1.0f;
        trail.startWidth = 0.5f;
        trail.endWidth = 0.5f;
        trail.startColor = Color{0.0f, 1.0f, 0.0f, 1.0f};
        trail.endColor = Color{0.0f, 0.0f, 1.0f, 1.0f};
        // Less than the 0.075 m moved per frame below, so the steps are long enough to add points
        // to the path.
        trail.minVertexDistance = 0.05f;
        return trail;
    };
    engine::TrailRenderer& upper = makeTrail(1.0f);
    engine::TrailRenderer& lower = makeTrail(-1.0f);
    // Steps once at the starting place, before any movement, so that the trails begin at x = -1.5.
    StepFrames(1);
    // 3 m to the right over 40 frames: the tail, 2/3 of the trail's time old, has turned mostly blue.
    for (int frame = 1; frame <= 40; ++frame) {
        for (engine::TrailRenderer* trail : {&upper, &lower}) {
            engine::Transform& transform = trail->GetTransform();
            transform.SetPosition(transform.Position() + Vector3{0.075f, 0.0f, 0.0f});
        }
        StepFrames(1);
    }
    const engine::gl::FrameImage image = Draw();
    Keep(image, "effect_trails");
    for (const float y : {1.0f, -1.0f}) {
        SCOPED_TRACE(y);
        // After 40 steps of 0.075 m the head is at -1.5 + 3 = 1.5. This sample is 0.15 m behind
        // it, and the tail sample is as far inside the other end, which keeps both clear of the
        // edges.
        const std::array<int, 3> head = At(image, {1.35f, y, 6.0f});
        EXPECT_GT(head[1], 150) << "green at the head";
        EXPECT_GT(head[1], head[2]);
        const std::array<int, 3> tail = At(image, {-1.35f, y, 6.0f});
        EXPECT_GT(tail[2], tail[1]) << "bluer towards the tail";
        EXPECT_GT(tail[2], 100);
        const std::array<int, 3> middle = At(image, {0.0f, y, 6.0f});
        EXPECT_GT(middle[1] + middle[2], 150) << "no gap along the path";
        // The ribbon reaches 0.25 m to either side of the path, so 0.45 m is clearly outside. For
        // the lower trail this point lies between the two ribbons, where a strip joining them
        // would show.
        const std::array<int, 3> above = At(image, {0.0f, y + 0.45f, 6.0f});
        EXPECT_EQ(above[0] + above[1] + above[2], 0) << "half a metre wide: nothing 0.45 m off the path";
        const std::array<int, 3> beyond = At(image, {1.75f, y, 6.0f});
        EXPECT_EQ(beyond[0] + beyond[1] + beyond[2], 0) << "nothing ahead of the head";
    }
    EXPECT_EQ(renderer->LastFrame().drawCalls, 1) << "both ribbons in one call";
}

} // namespace
} // namespace gl_test
