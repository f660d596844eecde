#pragma once

#include "engine/core/Math.h"
#include "engine/render/gl/RenderStats.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/SkyRenderer.h"
#include "engine/render/gl/UiRenderer.h"

#include <optional>

namespace engine {
class World;
}

namespace engine::gl {

struct FrameSettings {
    // The framebuffer's size in pixels.
    int width = 1;
    int height = 1;
    // A flat background in place of the sky (the frame recorder's black and white passes).
    std::optional<Color> background;
};

// Draws one frame of a world into the bound framebuffer: the sky, the
// scene, then the interface on top. Needs a current GL context for its
// whole life; made once per window.
class GlRenderer {
public:
    explicit GlRenderer(GlslDialect dialect);

    void Draw(World& world, const FrameSettings& settings);
    // The cost of the last frame drawn.
    const RenderStats& LastFrame() const { return stats; }

    Color skyZenith{0.33f, 0.56f, 0.86f, 1.0f};
    Color skyHorizon{0.82f, 0.89f, 0.96f, 1.0f};

private:
    SkyRenderer sky;
    UiRenderer ui;
    RenderStats stats;
};

} // namespace engine::gl
