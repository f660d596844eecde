#include "engine/render/gl/SceneGatherer.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace engine::gl {
namespace {

// Queues from this one on are blended, as the draw list sorts them.
constexpr int FirstBlendedQueue = 2500;

SurfaceKind KindOf(const DrawItem& item) {
    const ShaderKind shader = item.material != nullptr ? item.material->Shader() : ShaderKind::Lit;
    const bool blended = item.queue >= FirstBlendedQueue;
    if (shader == ShaderKind::Lit) {
        return blended ? SurfaceKind::Transparent : SurfaceKind::Lit;
    }
    if (shader == ShaderKind::Unlit && !blended) {
        return SurfaceKind::Unlit;
    }
    return SurfaceKind::TransparentUnlit;
}

Vector3 Rgb(const Color& color, float scale = 1.0f) {
    return Vector3{color.r, color.g, color.b} * scale;
}

} // namespace

void SceneGatherer::AddSurface(const DrawItem& item, SceneFrame& frame) {
    if (item.mesh == nullptr) {
        return;
    }
    const GpuMesh* mesh = meshes.Get(*item.mesh, item.submesh);
    if (mesh == nullptr) {
        return;
    }
    const SurfaceKind kind = KindOf(item);
    // Blended surfaces let light through: only opaque ones cast shadows.
    const bool casts = kind == SurfaceKind::Lit || kind == SurfaceKind::Unlit;
    frame.surfaces.push_back({mesh, item.material, kind, item.localToWorld,
                              Vector4{item.color.r, item.color.g, item.color.b, item.color.a}, casts,
                              item.order});
}

void SceneGatherer::Gather(const RenderSystem& system, const Camera& camera, float aspect,
                           SceneFrame& frame) {
    frame.surfaces.clear();
    frame.particles.clear();
    frame.ribbons.clear();
    frame.view = camera.ViewMatrix();
    frame.projection = camera.ProjectionMatrix(aspect);
    frame.cameraPosition = camera.GetTransform().Position();
    const std::vector<Light*>& lights = system.Lights();
    frame.shadows = !lights.empty();
    if (!lights.empty()) {
        const Light& sun = *lights.front();
        frame.lightDirection = sun.Direction();
        frame.lightColor = Rgb(sun.color, sun.intensity);
        frame.ambientSky = Rgb(sun.ambient);
        // Light from below is what the ground bounces back: dimmer than the sky's.
        frame.ambientGround = Rgb(sun.ambient, 0.6f);
    } else {
        frame.lightColor = Vector3{0.0f};
    }
    system.CollectDraws(camera, items);
    for (const DrawItem& item : items) {
        switch (item.renderer != nullptr ? item.renderer->Kind() : RendererKind::Mesh) {
        case RendererKind::Mesh:
        case RendererKind::Skinned:
            AddSurface(item, frame);
            break;
        case RendererKind::Particles:
        case RendererKind::Trail:
            break;
        }
    }
}

} // namespace engine::gl
