#include "engine/render/gl/GlRenderer.h"

#include "engine/core/World.h"

namespace engine::gl {

GlRenderer::GlRenderer(GlslDialect dialect) : sky(dialect), ui(dialect) {}

void GlRenderer::Draw(World& world, const FrameSettings& settings) {
    stats = {};
    glViewport(0, 0, settings.width, settings.height);
    glDepthMask(GL_TRUE);
    const Color clear = settings.background.value_or(skyHorizon);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!settings.background) {
        sky.Draw(skyZenith, skyHorizon, stats);
    }
    ui.Draw(world, {static_cast<float>(settings.width), static_cast<float>(settings.height)}, stats);
}

} // namespace engine::gl
