#include "game/gameplay/MagnetAreaController.h"
#include "tests/game/gameplay/GameplayFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// The magnet in play, through the physics step's own trigger and contact
// hooks: steering into an enemy takes it, letting go throws it into another
// one, and both die.
class MagnetPlayTest : public gameplay_test::GameplayTest {};

TEST_F(MagnetPlayTest, SteeringTakesAnEnemyAndTheThrowKillsAnotherOneAhead) {
    MakePlayer();
    magnet->movePoints.resize(1); // 3 m ahead, 2 m up: straight at the standing enemy
    EnemyPackController& near = MakePack(1, {0.0f, 0.0f, 3.0f});
    EnemyPackController& ahead = MakePack(1, {0.0f, 2.0f, 16.0f});
    SceneObject& taken = near.GetTransform().GetChild(0)->GetSceneObject();
    SceneObject& standing = ahead.GetTransform().GetChild(0)->GetSceneObject();
    Frames(1);
    EXPECT_EQ(EnemyPackController::PackCount, 2);

    Steer({0.0f, 1.0f});
    int frames = 0;
    while (magnet->enemies.empty() && frames++ < 60) {
        Frames(1);
    }
    ASSERT_EQ(magnet->enemies.size(), 1u) << "the trigger took the enemy on the way";
    EXPECT_EQ(magnet->enemies[0].Get(), &taken);
    EXPECT_FALSE(PlayerController::playerDead) << "taken before its body reached the player";
    Steer({0.0f, 0.0f});
    Frames(40); // the flight to the point, the release and the throw 0.2 s later
    EXPECT_TRUE(magnet->enemies.empty());
    EXPECT_EQ(taken.GetTransform().Parent(), &level->GetTransform());

    const Ref<SceneObject> first(&taken);
    const Ref<SceneObject> second(&standing);
    frames = 0;
    while (standing.Layer() != 8 && frames++ < 50) {
        Frames(1);
    }
    EXPECT_EQ(standing.Layer(), 8) << "the thrown enemy hit the standing one";
    EXPECT_EQ(taken.Layer(), 8);
    EXPECT_TRUE(ahead.enemies.empty());
    Frames(1);
    EXPECT_EQ(EnemyPackController::PackCount, 0);
    EXPECT_TRUE(UImanager::gameWin);
    EXPECT_FALSE(PlayerController::playerDead);
    Frames(100);
    EXPECT_FALSE(first || second) << "both removed 2 s after the contact";
}

} // namespace
