#include "game/gameplay/Destroyer.h"
#include "engine/assets/Template.h"
#include "engine/core/Reflection.h"
#include "engine/fx/FxSystem.h"
#include "game/GameModules.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class DestroyerTest : public testing_support::WorldFixture {
protected:
    DestroyerTest() : WorldFixture(GameModules()) {}
    Ref<SceneObject> Effect() {
        SceneObject& effect = world->CreateObject("Effect");
        effect.AddComponent<Destroyer>();
        return Ref<SceneObject>(&effect);
    }
};

// The second counts from the object's own first frame, not from the start of the world, and an
// effect switched off in the meantime still goes.
TEST_F(DestroyerTest, RemovesItsObjectOneSecondAfterItsFirstFrame) {
    StepFrames(30);
    for (bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate ? "deactivated after its first frame" : "active");
        const Ref<SceneObject> effect = Effect();
        StepFrames(1);
        if (deactivate) {
            effect->SetActive(false);
        }
        StepFrames(55);
        EXPECT_TRUE(effect) << "still there 55 frames (0.92 s) after its first frame";
        StepFrames(6);
        EXPECT_FALSE(effect) << "gone 61 frames (1.02 s) after its first frame";
    }
}

TEST_F(DestroyerTest, StandsStillWhileTimeIsFrozen) {
    const Ref<SceneObject> effect = Effect();
    StepFrames(1);
    world->GetTime().SetTimeScale(0.0f);
    StepFrames(120);
    EXPECT_TRUE(effect);
    world->GetTime().SetTimeScale(1.0f);
    StepFrames(62);
    EXPECT_FALSE(effect);
}

// A spawned effect goes back to its pool at the end of each use, counted from that use's own first
// frame: an early end drops the delayed call of the use before.
TEST_F(DestroyerTest, EachUseOfAPooledEffectEndsOneSecondAfterItsFirstFrame) {
    auto effect = std::make_shared<Template>();
    ComponentModel destroyer{.type = &RequireType(typeid(Destroyer)), .prototype = std::make_shared<Destroyer>()};
    effect->roots.push_back(ObjectModel{.name = "Effect", .components = {destroyer}});
    effect->objectCount = 1;
    effect->componentCount = 1;
    EffectPool& pool = FxSystem::Of(*world).Effects();

    SceneObject& first = pool.Spawn(effect, Vector3{0.0f}, Math::Identity());
    StepFrames(30);
    pool.Finish(first);
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        SceneObject& again = pool.Spawn(effect, Vector3{0.0f}, Math::Identity());
        ASSERT_EQ(&again, &first);
        StepFrames(56);
        EXPECT_TRUE(again.ActiveSelf()) << "still playing 55 frames after its first frame";
        StepFrames(6);
        EXPECT_FALSE(again.ActiveSelf()) << "back in the pool 61 frames after its first frame";
        EXPECT_EQ(pool.IdleCount(effect), 1);
    }
}

} // namespace
