/*
 * Gives the effect tests their world, a comparison of particle lists and a maker of quiet systems.
 * The world is built from the assets, render and effects modules, and the random generator is
 * seeded before each test body.
 */
#pragma once

#include "engine/assets/AssetsModule.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/fx/FxModule.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "tests/support/WorldFixture.h"

#include <span>

namespace fx_test {

// Compares floats exactly and in order, so two runs match just when they drew the same numbers in
// the same sequence.
inline bool SameParticles(std::span<const engine::Particle> a, std::span<const engine::Particle> b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].position != b[i].position || a[i].velocity != b[i].velocity ||
            a[i].remainingLifetime != b[i].remainingLifetime || a[i].color != b[i].color ||
            a[i].size != b[i].size) {
            return false;
        }
    }
    return true;
}

// A headless world with the effects registered and the generator seeded.
class FxTest : public testing_support::WorldFixture {
protected:
    FxTest()
        : WorldFixture(
              engine::ModuleTable{engine::AssetsModule(), engine::RenderModule(), engine::FxModule()}) {
        engine::Random::Seed(1234);
    }
    // A stopped system that emits only what a test asks for, with long-lived particles.
    engine::ParticleSystem& MakeSystem(const std::string& name = "Effect",
                                       engine::Transform* parent = nullptr) {
        engine::SceneObject& object = world->CreateObject(name, parent);
        // Holds off the component's awakening until the settings below are in place. Without it,
        // playOnAwake would be read at its default and the system would start playing inside
        // AddComponent.
        engine::World::ConstructionScope scope(*world);
        auto& system = object.AddComponent<engine::ParticleSystem>();
        system.emission.rateOverTime = 0.0f;
        system.main.startLifetime = 100.0f;
        system.main.playOnAwake = false;
        return system;
    }
};

} // namespace fx_test
