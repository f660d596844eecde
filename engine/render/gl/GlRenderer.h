#pragma once

#include "engine/core/Math.h"
#include "engine/render/gl/RenderStats.h"
#include "engine/render/gl/SceneGatherer.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/SkyRenderer.h"
#include "engine/render/gl/UiRenderer.h"

#include <optional>

namespace engine {
class Camera;
class World;
} // namespace engine

namespace engine::gl {

struct FrameSettings {
    // The framebuffer's size in pixels.
    int width = 1;
    int height = 1;
    // A flat background in place of the sky (the frame recorder's black and white passes).
    std::optional<Color> background;
};

// Draws one frame of a world into the bound framebuffer: every enabled
// camera in depth order (its clear, a sky gradient from its background
// colour, the scene it sees), then the interface on top. Without a camera
// the sky alone is drawn behind the interface. Needs a current GL context
// for its whole life; made once per window.
class GlRenderer {
public:
    explicit GlRenderer(GlslDialect dialect);

    void Draw(World& world, const FrameSettings& settings);
    // The cost of the last frame drawn.
    const RenderStats& LastFrame() const { return stats; }
    // World to clip space of the last camera drawn in the last frame, for
    // drawing over it; nothing when no camera drew.
    const std::optional<Matrix4>& LastViewProjection() const { return lastViewProjection; }

    // The sky without a camera.
    Color skyZenith{0.33f, 0.56f, 0.86f, 1.0f};
    Color skyHorizon{0.82f, 0.89f, 0.96f, 1.0f};
    // Distance fog, in metres from the camera, towards the sky's horizon colour.
    float fogStart = 35.0f;
    float fogEnd = 110.0f;
    // Whether the sun casts shadows.
    bool shadows = true;

    // The horizon colour of the sky behind a camera with `background` as its zenith.
    static Color HorizonFor(const Color& background);

private:
    void DrawCamera(World& world, const Camera& camera, const FrameSettings& settings);
    void DrawSky(const Color& zenith, const Color& horizon, const FrameSettings& settings);

    SkyRenderer sky;
    SceneRenderer scene;
    UiRenderer ui;
    SceneGatherer gatherer;
    SceneFrame frame;
    RenderStats stats;
    std::optional<Matrix4> lastViewProjection;
};

} // namespace engine::gl
