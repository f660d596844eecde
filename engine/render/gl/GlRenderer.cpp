/*
 * Runs a frame from start to end: Draw resets the counters, draws the cameras in turn, then the
 * interface over them. The cameras share one SceneFrame, refilled for each, and the sky, scene and
 * interface passes add to the same stats.
 */
#include "engine/render/gl/GlRenderer.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/RenderSystem.h"

namespace engine::gl {

GlRenderer::GlRenderer(GlslDialect dialect) : sky(dialect), scene(dialect), ui(dialect) {}

Color GlRenderer::HorizonFor(const Color& background) {
    constexpr float towardsWhite = 0.55f;
    // Moves each channel 55% of the way to white: 0.2 becomes 0.2 + 0.8 * 0.55 = 0.64.
    return {background.r + (1.0f - background.r) * towardsWhite,
            background.g + (1.0f - background.g) * towardsWhite,
            background.b + (1.0f - background.b) * towardsWhite, 1.0f};
}

void GlRenderer::DrawSky(const Color& zenith, const Color& horizon, const FrameSettings& settings) {
    const Color clear = settings.background.value_or(horizon);
    // glClear leaves depth alone while depth writes are masked off, so a mask left by an earlier
    // pass has to be lifted first.
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!settings.background) {
        sky.Draw(zenith, horizon, stats);
    }
}

void GlRenderer::DrawCamera(World& world, const Camera& camera, const FrameSettings& settings) {
    const Color horizon = HorizonFor(camera.backgroundColor);
    switch (camera.clearFlags) {
    case CameraClearFlags::SolidColor:
        DrawSky(camera.backgroundColor, horizon, settings);
        break;
    case CameraClearFlags::Depth:
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    const float aspect =
        static_cast<float>(settings.width) / static_cast<float>(std::max(1, settings.height));
    // Draw passes only cameras taken from this RenderSystem, so it exists here. Gather sets
    // frame.shadows by whether there is a light, so the renderer's own switch has to be combined
    // after it.
    gatherer.Gather(*world.FindSystem<RenderSystem>(), camera, aspect, frame);
    frame.shadows = frame.shadows && shadows;
    frame.fogColor = {horizon.r, horizon.g, horizon.b};
    frame.time = static_cast<float>(world.GetTime().Now());
    // A close far plane pulls the fog in: at 40, with the default distances, it runs from 20 to
    // 40, so surfaces reach full fog by the distance where they are clipped.
    frame.fogStart = std::min(fogStart, camera.farClipPlane * 0.5f);
    frame.fogEnd = std::min(fogEnd, camera.farClipPlane);
    scene.Draw(frame, stats);
    lastViewProjection = frame.projection * frame.view;
}

void GlRenderer::Draw(World& world, const FrameSettings& settings) {
    stats = {};
    lastViewProjection.reset();
    scene.SetShadowQuality(ShadowsFor(GraphicsSettings::Current()));
    glViewport(0, 0, settings.width, settings.height);
    const RenderSystem* system = world.FindSystem<RenderSystem>();
    const std::vector<Camera*> cameras = system != nullptr ? system->Cameras() : std::vector<Camera*>{};
    if (cameras.empty()) {
        DrawSky(skyZenith, skyHorizon, settings);
    }
    for (const Camera* camera : cameras) {
        DrawCamera(world, *camera, settings);
    }
    ui.Draw(world, {static_cast<float>(settings.width), static_cast<float>(settings.height)}, stats);
    // Called once per frame, after the last camera, so the cache's age limit counts frames and not
    // cameras.
    gatherer.Meshes().EndFrame();
}

} // namespace engine::gl
