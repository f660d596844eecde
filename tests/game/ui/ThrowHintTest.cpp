/*
 * Tests a label that appears while the player holds a first load and stays away after it is let
 * go. Whether something is held, whether the player is dead and whether the hint was already given
 * are static flags, so the tests drive the hint by writing them and running a frame. The fixture
 * clears them on both sides of a test, as they outlive the world.
 */
#include "game/ui/ThrowHint.h"

#include "game/GameModules.h"
#include "tests/game/PlayStateFlags.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

class ThrowHintTest : public testing_support::WorldFixture {
protected:
    // The flags are cleared before the hint exists, so it cannot start from a value left by an
    // earlier test. The label is assigned before the first frame.
    ThrowHintTest() : WorldFixture(GameModules()) {
        game_tests::ResetPlayStateFlags();
        ThrowHint::shown = false;
        hint = &world->CreateObject("ThrowHint").AddComponent<ThrowHint>();
        label = &world->CreateObject("Label");
        hint->label = label;
    }
    ~ThrowHintTest() override {
        game_tests::ResetPlayStateFlags();
        ThrowHint::shown = false;
    }
    // The label's state after a frame with the magnet holding or not.
    bool ShownAfterAFrame(bool holding) {
        MagnetAreaController::objTaken = holding;
        StepFrames(1);
        return label->ActiveSelf();
    }

    ThrowHint* hint = nullptr;
    engine::SceneObject* label = nullptr;
};

TEST_F(ThrowHintTest, ShowsWhileTheFirstLoadIsHeldAndNeverAgain) {
    EXPECT_FALSE(ShownAfterAFrame(false)) << "hidden until something is held";
    EXPECT_TRUE(ShownAfterAFrame(true));
    EXPECT_TRUE(ShownAfterAFrame(true)) << "stays for as long as the load is held";
    EXPECT_FALSE(ShownAfterAFrame(false)) << "goes with the throw";
    EXPECT_FALSE(ShownAfterAFrame(true)) << "a second load is thrown without being told";

    // A new level's interface (here a second hint) does not tell it again either.
    engine::SceneObject& other = world->CreateObject("Other");
    // The new label starts active, so finding it inactive shows that the second hint hid it,
    // although a load is held.
    world->CreateObject("NextHint").AddComponent<ThrowHint>().label = &other;
    EXPECT_FALSE(ShownAfterAFrame(true));
    EXPECT_FALSE(other.ActiveSelf());
}

// The load stays held in the second frame, so the death flag alone accounts for the label going
// away.
TEST_F(ThrowHintTest, APlayerCaughtWhileHoldingLosesTheHint) {
    ASSERT_TRUE(ShownAfterAFrame(true));
    PlayerController::playerDead = true;
    EXPECT_FALSE(ShownAfterAFrame(true));
}

} // namespace
