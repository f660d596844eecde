#pragma once

#include "engine/core/WorldSystem.h"
#include "engine/fx/EffectPool.h"

#include <vector>

namespace engine {

class ParticleSystem;
class TrailRenderer;
class World;

// The effects of one world (world.System<FxSystem>()): the enabled particle
// systems and trails, each joining when enabled and leaving when disabled
// or destroyed. A system without a slot, it runs after the slotted ones in
// each phase: particle systems step in the frame's animation step after
// animators and tweens have posed their objects; trails record their
// objects' positions after LateUpdate, once everything has moved.
class FxSystem : public WorldSystem {
public:
    explicit FxSystem(World& world);
    static FxSystem& Of(World& world);

    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    void Add(TrailRenderer& trail);
    void Remove(TrailRenderer& trail);

    void Advance(float seconds) override;
    void AfterLateUpdate(float seconds) override;

    // Game seconds the trails have recorded for (the clock their points are stamped with).
    double TrailClock() const { return trailClock; }

    // The effects spawned in this world, kept for reuse once they finish.
    EffectPool& Effects() { return effects; }

private:
    // Leaves the lists dense again after removals made while they were walked.
    template <typename T> static void Compact(std::vector<T*>& items);
    template <typename T> void Erase(std::vector<T*>& items, T& item);
    void RunStopActions();

    World& world;
    std::vector<ParticleSystem*> systems;
    std::vector<TrailRenderer*> trails;
    std::vector<ParticleSystem*> stopActions;
    EffectPool effects;
    double trailClock = 0.0;
    bool walking = false;
};

} // namespace engine
