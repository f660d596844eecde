#pragma once

#include "engine/render/gl/GlObjects.h"
#include "engine/render/gl/RenderStats.h"
#include "engine/render/gl/SceneFrame.h"
#include "engine/render/gl/ShaderProgram.h"

#include <cstdint>
#include <vector>

namespace engine::gl {

// The frame's particles (soft round quads facing the camera, far to near,
// one instanced call) and trails (camera-facing ribbons built on the CPU,
// one call for all), blended over the scene without writing depth.
class EffectRenderer {
public:
    explicit EffectRenderer(GlslDialect dialect);

    void Draw(const SceneFrame& frame, RenderStats& stats);

    // An effect's distance along the camera's forward axis, and where it is in the frame's list.
    struct DepthKey {
        float depth;
        std::uint32_t index;
    };

private:
    struct RibbonVertex {
        Vector3 position;
        Vector4 color;
        float across;
    };

    void DrawParticles(const SceneFrame& frame, RenderStats& stats);
    void DrawRibbons(const SceneFrame& frame, RenderStats& stats);
    void AddRibbon(const Ribbon& ribbon, const Vector3& camera);
    void SetFog(ShaderProgram& program, const SceneFrame& frame);

    ShaderProgram particleProgram;
    ShaderProgram ribbonProgram;
    VertexArray particleArray;
    Buffer particleBuffer;
    std::size_t particleCapacity = 0;
    VertexArray ribbonArray;
    Buffer ribbonBuffer;
    std::size_t ribbonCapacity = 0;
    std::vector<RibbonVertex> ribbonVertices;
    std::vector<DepthKey> depthOrder;
    std::vector<ParticleQuad> sortedParticles;
};

} // namespace engine::gl
