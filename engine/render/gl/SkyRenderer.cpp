/*
 * Paints a two-colour gradient over the whole viewport without a vertex buffer. It ignores depth
 * and covers what is there, so it has to be drawn before the scene.
 */
#include "engine/render/gl/SkyRenderer.h"

namespace engine::gl {
namespace {

// Vertex ids 0, 1 and 2 give the clip-space corners (-1, -1), (3, -1) and (-1, 3), so the height
// runs from 0 to 1 across the visible part.
constexpr const char* VertexSource = R"(
out float vHeight;
void main() {
    // One triangle that covers the whole view.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vHeight = corner.y;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

constexpr const char* FragmentSource = R"(
in float vHeight;
uniform vec4 uZenith;
uniform vec4 uHorizon;
out vec4 outColor;
void main() {
    outColor = mix(uHorizon, uZenith, smoothstep(0.0, 1.0, vHeight));
}
)";

Vector4 ToVector(const Color& color) {
    return {color.r, color.g, color.b, color.a};
}

} // namespace

// The vertex array stays empty, but core profiles refuse to draw without one bound.
SkyRenderer::SkyRenderer(GlslDialect dialect)
    : program(dialect, "sky", VertexSource, FragmentSource), vertexArray(MakeVertexArray()) {}

void SkyRenderer::Draw(const Color& zenith, const Color& horizon, RenderStats& stats) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    program.Use();
    program.Set("uZenith", ToVector(zenith));
    program.Set("uHorizon", ToVector(horizon));
    glBindVertexArray(vertexArray.Get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    stats.Count(1);
}

} // namespace engine::gl
