#pragma once

#include "engine/core/Reflected.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem;

// Draws the live particles of the particle system on its object as
// camera-facing squares of each particle's size (metres) and colour times
// the material's (slot 0, usually a Particle material). Positions are in
// the system's simulation space: DrawItem::localToWorld carries them to the world.
class ParticleSystemRenderer : public Renderer {
public:
    using Reflected = engine::ReflectedClass<ParticleSystemRenderer, Renderer>;
    static void Describe(TypeBuilder<ParticleSystemRenderer>& type);

    // The system drawn (the one on this object), or nullptr.
    const ParticleSystem* System() const;

    RendererKind Kind() const override { return RendererKind::Particles; }
    Bounds WorldBounds() const override;
    void AppendDraws(std::vector<DrawItem>& out) const override;
};

} // namespace engine
