#pragma once

#include "engine/core/Math.h"
#include "engine/render/gl/GlObjects.h"
#include "engine/render/gl/RenderStats.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::gl {

// The background behind the scene: a vertical gradient from the horizon
// colour at the bottom of the view to the zenith colour at the top.
class SkyRenderer {
public:
    explicit SkyRenderer(GlslDialect dialect);

    void Draw(const Color& zenith, const Color& horizon, RenderStats& stats);

private:
    ShaderProgram program;
    VertexArray vertexArray;
};

} // namespace engine::gl
