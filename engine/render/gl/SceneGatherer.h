#pragma once

#include "engine/render/DrawItem.h"
#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/SceneFrame.h"

#include <vector>

namespace engine {
class Camera;
class RenderSystem;
} // namespace engine

namespace engine::gl {

// Turns what a camera sees (the render data's draw list, lights and
// camera) into a frame for the scene pass: meshes on the GPU, the shading
// kind from the material's shader and queue, the drawn colour per instance,
// and the live particles and trail ribbons in world space, their colours
// times their renderer's drawn colour.
class SceneGatherer {
public:
    // Replaces `frame`'s contents by what `camera` sees in a viewport of `aspect` (width / height).
    void Gather(const RenderSystem& system, const Camera& camera, float aspect, SceneFrame& frame);

    MeshCache& Meshes() { return meshes; }

private:
    void AddSurface(const DrawItem& item, SceneFrame& frame);
    static void AddParticles(const DrawItem& item, SceneFrame& frame);
    static void AddTrail(const DrawItem& item, SceneFrame& frame);

    MeshCache meshes;
    std::vector<DrawItem> items;
};

} // namespace engine::gl
