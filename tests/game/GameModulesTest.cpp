#include "game/GameModules.h"

#include "engine/core/FrameTimer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::FramePhase;

class GameModulesTest : public testing_support::WorldFixture {
protected:
    GameModulesTest() : WorldFixture(GameModules()) {}
};

// The game's worlds advance tweens and particles in slots of their own, so the overlay's split of
// a frame shows what each costs; without a slot their cost went to animation and "tweens" read 0.
TEST_F(GameModulesTest, AFrameChargesTweensAndParticlesToTheirOwnPhases) {
    for (int i = 0; i < 200; ++i) {
        engine::Tweens::Move(world->CreateObject("Mover").GetTransform(), {4.0f, 0.0f, 0.0f}, 10.0f);
    }
    engine::ParticleSystem& effect = world->CreateObject("Effect").AddComponent<engine::ParticleSystem>();
    effect.main.startLifetime = 100.0f;
    effect.main.playOnAwake = false;
    StepFrames(1);
    effect.Emit(500);
    world->SetMeasuringPhases(true);
    StepFrames(1);
    const engine::FrameTimings& timings = world->LastFrameTimings();
    EXPECT_GT(timings[FramePhase::Tweens], 0.0);
    EXPECT_GT(timings[FramePhase::Effects], 0.0);
}

} // namespace
