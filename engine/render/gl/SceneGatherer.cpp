#include "engine/render/gl/SceneGatherer.h"

#include "engine/fx/MinMax.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

#include <glm/geometric.hpp>

namespace engine::gl {
namespace {

// Queues from this one on are blended, as the draw list sorts them.
constexpr int FirstBlendedQueue = 2500;

SurfaceKind KindOf(const DrawItem& item) {
    const ShaderKind shader = item.material != nullptr ? item.material->Shader() : ShaderKind::Lit;
    const bool blended = item.queue >= FirstBlendedQueue;
    if (shader == ShaderKind::Water) {
        return SurfaceKind::Water;
    }
    if (shader == ShaderKind::Glass) {
        return SurfaceKind::Glass;
    }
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

Vector4 Rgba(const Color& color) {
    return Vector4{color.r, color.g, color.b, color.a};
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
    // Only what hides others can be seen through what hides it.
    const Color seeThrough = item.renderer != nullptr ? item.renderer->seeThroughColor : Color{0.0f, 0.0f, 0.0f, 0.0f};
    frame.surfaces.push_back({mesh, item.material, kind, item.localToWorld,
                              Vector4{item.color.r, item.color.g, item.color.b, item.color.a}, casts,
                              item.order, casts ? Rgba(seeThrough) : Vector4{0.0f}});
}

// Gather's switch guarantees the renderer's kind, which the unchecked cast relies on.
void SceneGatherer::AddParticles(const DrawItem& item, SceneFrame& frame) {
    const ParticleSystem* system = static_cast<const ParticleSystemRenderer&>(*item.renderer).System();
    if (system == nullptr) {
        return;
    }
    // Local-space systems carry their particles with the object, so the
    // matrix is applied here rather than by the simulation.
    const Matrix4& toWorld = item.localToWorld;
    for (const Particle& particle : system->Particles()) {
        // The fourth component of 1 lets the matrix's translation move the position; the size is
        // passed on unscaled.
        frame.particles.push_back({Vector3(toWorld * Vector4(particle.position, 1.0f)), particle.size,
                                   Rgba(Multiply(particle.color, item.color))});
    }
}

void SceneGatherer::AddTrail(const DrawItem& item, SceneFrame& frame) {
    const auto& trail = static_cast<const TrailRenderer&>(*item.renderer);
    Ribbon& ribbon = frame.ribbons.emplace_back();
    ribbon.viewDepth = item.viewDepth;
    // One more than the recorded points, to leave room for the head.
    const std::size_t count = trail.Points().size() + 1;
    ribbon.points.reserve(count);
    ribbon.widths.reserve(count);
    ribbon.colors.reserve(count);
    // Adds to all three lists at once, so that they stay equally long and one index describes one
    // point.
    const auto add = [&](const Vector3& position, float age) {
        ribbon.points.push_back(position);
        ribbon.widths.push_back(trail.WidthAt(age));
        ribbon.colors.push_back(Rgba(Multiply(trail.ColorAt(age), item.color)));
    };
    for (const TrailRenderer::Point& point : trail.Points()) {
        add(point.position, trail.AgeFraction(point));
    }
    // The ribbon reaches the object itself, not only its last recorded point
    // (unless they coincide: a segment of no length has no direction to be wide across).
    const Vector3 head = trail.HeadPosition();
    if (ribbon.points.empty() || glm::distance(ribbon.points.back(), head) > 1e-4f) {
        // The head is the newest point, hence age 0. A trail with no recorded points gets just
        // this one.
        add(head, 0.0f);
    }
}

void SceneGatherer::Gather(const RenderSystem& system, const Camera& camera, float aspect,
                           SceneFrame& frame) {
    // Clearing keeps the vectors' capacity, so a frame reused by the caller seldom allocates.
    frame.surfaces.clear();
    frame.particles.clear();
    frame.ribbons.clear();
    frame.view = camera.ViewMatrix();
    frame.projection = camera.ProjectionMatrix(aspect);
    frame.cameraPosition = camera.GetTransform().Position();
    const std::vector<Light*>& lights = system.Lights();
    frame.shadows = !lights.empty();
    // The first light alone shades the scene. An ambient channel of 0.5 gives 0.5 from the sky and
    // 0.3 from the ground.
    if (!lights.empty()) {
        const Light& sun = *lights.front();
        frame.lightDirection = sun.Direction();
        frame.lightColor = Rgb(sun.color, sun.intensity);
        frame.ambientSky = Rgb(sun.ambient);
        // Light from below is what the ground bounces back: dimmer than the sky's.
        frame.ambientGround = Rgb(sun.ambient, 0.6f);
    } else {
        // Without a light the direct term is black, while the direction and both ambient colours
        // keep the values the frame already held.
        frame.lightColor = Vector3{0.0f};
    }
    system.CollectDraws(camera, items);
    for (const DrawItem& item : items) {
        // An item with no renderer is taken as a mesh, so the particle and trail methods can
        // dereference theirs without a check.
        switch (item.renderer != nullptr ? item.renderer->Kind() : RendererKind::Mesh) {
        case RendererKind::Mesh:
        case RendererKind::Skinned:
            AddSurface(item, frame);
            break;
        case RendererKind::Particles:
            AddParticles(item, frame);
            break;
        case RendererKind::Trail:
            AddTrail(item, frame);
            break;
        }
    }
}

} // namespace engine::gl
