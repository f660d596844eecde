/*
 * Gives the renderer a bounding box and a single draw item for all particles of the system on the
 * same object. It keeps no copy of them and asks the system on each call; without a system or live
 * particles there is nothing to draw.
 */
#include "engine/fx/ParticleSystemRenderer.h"

#include "engine/core/TypeBuilder.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {

void ParticleSystemRenderer::Describe(TypeBuilder<ParticleSystemRenderer>&) {}

const ParticleSystem* ParticleSystemRenderer::System() const {
    return GetComponent<ParticleSystem>();
}

Bounds ParticleSystemRenderer::WorldBounds() const {
    const ParticleSystem* system = System();
    if (system == nullptr || system->ParticleCount() == 0) {
        return {};
    }
    Bounds local;
    float largest = 0.0f;
    for (const Particle& particle : system->Particles()) {
        local.Encapsulate(particle.position);
        largest = std::max(largest, particle.size);
    }
    // Particle positions are centres, so half the largest size is added, 0.2 for a size of 0.4. It
    // is added before the transform and therefore scales with it.
    local.extents += Vector3(largest * 0.5f);
    return local.Transformed(system->SimulationToWorld());
}

void ParticleSystemRenderer::AppendDraws(std::vector<DrawItem>& out) const {
    const ParticleSystem* system = System();
    if (system == nullptr || system->ParticleCount() == 0) {
        return;
    }
    DrawItem item = MakeDraw(0);
    item.localToWorld = system->SimulationToWorld();
    out.push_back(item);
}

} // namespace engine
