#include "game/gameplay/Destroyer.h"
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

} // namespace
