#pragma once

#include "engine/render/gl/EffectRenderer.h"
#include "engine/render/gl/RenderStats.h"
#include "engine/render/gl/SceneFrame.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/gl/ShadowMap.h"

#include <memory>
#include <vector>

namespace engine::gl {

// Draws a frame's surfaces and effects into the bound framebuffer: the
// light's shadow map first, then the opaque surfaces grouped by mesh,
// material and kind (one instanced call per group), those with a
// see-through colour last, each drawn first flat in that colour where the
// others already hide it; then the transparent ones from far to near, then particles and trails. Everything is fogged
// by its distance from the camera.
class SceneRenderer {
public:
    explicit SceneRenderer(GlslDialect dialect);

    // Sorts `frame`'s lists in place.
    void Draw(SceneFrame& frame, RenderStats& stats);
    // The shadow map's side and filter from the next frame on; a new side makes a new map.
    void SetShadowQuality(const ShadowQuality& quality);
    int ShadowSide() const { return shadowMap->Side(); }

private:
    struct Instance {
        Matrix4 model;
        Vector4 color;
    };
    // A run of instances drawn in one call.
    struct Batch {
        const GpuMesh* mesh = nullptr;
        const void* material = nullptr;
        SurfaceKind kind = SurfaceKind::Lit;
        bool castsShadows = true;
        bool seenThrough = false;
        std::size_t first = 0;
        std::size_t count = 0;
    };

    void BuildBatches(SceneFrame& frame);
    void DrawShadows(const Matrix4& lightViewProjection, RenderStats& stats);
    void DrawSurfaces(const SceneFrame& frame, const Matrix4& lightViewProjection, RenderStats& stats);
    void DrawBatch(const Batch& batch, RenderStats& stats);
    void DrawOutlines(RenderStats& stats);

    ShaderProgram surface;
    ShaderProgram depth;
    ShadowQuality shadows = ShadowsFor(GraphicsQuality::High);
    std::unique_ptr<ShadowMap> shadowMap;
    EffectRenderer effects;
    Buffer instanceBuffer;
    std::size_t instanceCapacity = 0;
    std::vector<Instance> instances;
    std::vector<Batch> batches;
    std::size_t firstTransparent = 0;
    // The flat copies of the surfaces seen through what hides them, drawn just before those surfaces.
    std::vector<Batch> outlines;
    std::size_t firstSeenThrough = 0;
};

} // namespace engine::gl
