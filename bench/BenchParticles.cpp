#include "engine/assets/AssetsModule.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/fx/FxModule.h"
#include "engine/fx/Particle.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/RenderModule.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr float frameSeconds = 1.0f / 60.0f;
constexpr int systemCount = 20;
constexpr float gravity = 9.81f;

// Particles that outlive any benchmark run, so the live count stays put.
constexpr float lifetimeSeconds = 1.0e7f;

// `count` live particles spread over 20 falling sphere bursts, as effects
// of the game are set up (world space, gravity, no emission after the burst).
struct Effects {
    explicit Effects(int count) {
        engine::Log::SetConsoleEnabled(false);
        engine::Random::Seed(99);
        world.SetRendering(false);
        for (int i = 0; i < systemCount; ++i) {
            engine::SceneObject& object = world.CreateObject("Effect");
            object.GetTransform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
            auto& system = object.AddComponent<engine::ParticleSystem>();
            system.main.playOnAwake = false;
            system.main.startLifetime = lifetimeSeconds;
            system.main.startSpeed = {1.0f, 3.0f};
            system.main.gravityModifier = 1.0f;
            system.main.simulationSpace = engine::SimulationSpace::World;
            system.main.maxParticles = count;
            system.emission.rateOverTime = 0.0f;
            system.shape.shapeType = engine::ShapeType::Sphere;
            system.Play();
            system.Emit(count / systemCount);
            systems.push_back(&system);
        }
    }
    int Live() const {
        int live = 0;
        for (const engine::ParticleSystem* system : systems) {
            live += system->ParticleCount();
        }
        return live;
    }

    engine::World world{
        engine::ModuleTable{engine::AssetsModule(), engine::RenderModule(), engine::FxModule()}};
    std::vector<engine::ParticleSystem*> systems;
};

// A whole frame of the engine: the world's step, its effects system and every
// particle system's step (ageing, gravity, integration, removal of the dead).
void BM_ParticleStep(benchmark::State& state) {
    Effects effects(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        effects.world.Step(frameSeconds);
    }
    if (effects.Live() != state.range(0)) {
        state.SkipWithError("the particles did not all stay alive");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticleStep)->Arg(10000);

// The same particles (copied from the engine's systems) in 20 plain arrays,
// integrated by hand exactly as a system steps them.
void BM_BareParticleLoop(benchmark::State& state) {
    Effects effects(static_cast<int>(state.range(0)));
    std::vector<std::vector<engine::Particle>> arrays;
    for (const engine::ParticleSystem* system : effects.systems) {
        arrays.emplace_back(system->Particles().begin(), system->Particles().end());
    }
    const engine::Vector3 velocityChange{0.0f, -gravity * frameSeconds, 0.0f};
    for (auto _ : state) {
        for (std::vector<engine::Particle>& particles : arrays) {
            for (std::size_t i = 0; i < particles.size();) {
                engine::Particle& particle = particles[i];
                particle.remainingLifetime -= frameSeconds;
                if (particle.remainingLifetime <= 0.0f) {
                    particle = particles.back();
                    particles.pop_back();
                    continue;
                }
                particle.velocity += velocityChange;
                particle.position += particle.velocity * frameSeconds;
                ++i;
            }
        }
        benchmark::DoNotOptimize(arrays.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareParticleLoop)->Arg(10000);

} // namespace
