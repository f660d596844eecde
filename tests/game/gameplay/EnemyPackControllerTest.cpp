/*
 * Checks how packs of enemies count themselves out, raise the win and react to the player. Each
 * test builds its packs, and where needed the player, through the shared fixture, steps whole
 * frames and reads the public fields and the static flags. Pack size drives PackCount and the win,
 * while the distances to the player measured against radius and longRadius drive walking and
 * running. The radii are set after MakePack but before the first Frames call, so the first
 * detection already uses them.
 */
#include "game/gameplay/EnemyPackController.h"
#include "engine/assets/FieldJson.h"
#include "engine/core/AssetError.h"
#include "tests/game/gameplay/GameplayFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class EnemyPackControllerTest : public gameplay_test::GameplayTest {
protected:
    static NavMeshAgent& Agent(const Ref<SceneObject>& member) { return *FacadeOf(*member).NavMeshAgent; }
    // Takes enemies out through RemoveEnemy, as the game does, instead of clearing the list. The
    // loop ends only because each call shortens pack.enemies, so the front is read afresh every
    // time.
    static void Empty(EnemyPackController& pack) {
        while (!pack.enemies.empty()) {
            pack.RemoveEnemy(*pack.enemies.front());
        }
    }
};

TEST_F(EnemyPackControllerTest, ALevelWhosePacksAllStartEmptyIsWonInTheFirstFrame) {
    MakePack(0);
    MakePack(0, {10.0f, 0.0f, 0.0f});
    // Both packs must have counted themselves out by the end of this single frame.
    Frames(1);
    EXPECT_EQ(EnemyPackController::PackCount, 0);
    EXPECT_TRUE(UImanager::gameWin);
    EXPECT_TRUE(EnemyPackController::isGameFinish);
}

TEST_F(EnemyPackControllerTest, APackCountsItselfOutExactlyOnceWhenItEmpties) {
    EnemyPackController& first = MakePack(2);
    EnemyPackController& second = MakePack(1, {10.0f, 0.0f, 0.0f});
    EnemyPackController& third = MakePack(3, {-10.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(EnemyPackController::PackCount, 3);
    ASSERT_EQ(third.enemies.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(third.enemies[static_cast<std::size_t>(i)].Get(),
                  &third.GetTransform().GetChild(i)->GetSceneObject())
            << "members in child order";
    }

    Empty(second);
    // Five frames run with the second pack already empty. If it counted itself out on each of
    // them, PackCount would drop below 2.
    Frames(5);
    EXPECT_EQ(EnemyPackController::PackCount, 2);
    EXPECT_TRUE(second.once);
    EXPECT_FALSE(UImanager::gameWin);
    Empty(first);
    Empty(third);
    Frames(1);
    EXPECT_EQ(EnemyPackController::PackCount, 0);
    EXPECT_TRUE(UImanager::gameWin);
    EXPECT_TRUE(EnemyPackController::isGameFinish);
    // The win flag is lowered by hand so that a second raise during the next three frames would
    // show.
    UImanager::gameWin = false;
    Frames(3);
    EXPECT_EQ(EnemyPackController::PackCount, 0);
    EXPECT_FALSE(UImanager::gameWin) << "counted out once, the win is raised once";
}

TEST_F(EnemyPackControllerTest, NoticesThePlayerBeforePlayStartsButChasesOnlyAfter) {
    MakePlayer({0.0f, 0.0f, 17.0f});
    EnemyPackController& pack = MakePack(2);
    // The player stands at z = 17 and the pack at its default z = 20. The distance of 3 m lies
    // within both radii.
    pack.radius = 4.0f;
    pack.longRadius = 8.0f;
    Frames(2);
    EXPECT_TRUE(pack.targetDetected);
    EXPECT_TRUE(pack.longTargetDetected);
    EXPECT_EQ(pack.target.Get(), playerCollider);
    for (const Ref<SceneObject>& member : pack.enemies) {
        EXPECT_FALSE(Agent(member).HasDestination());
        EXPECT_FALSE(Param(*member, "move"));
    }

    UImanager::gameStart = true;
    Frames(1);
    for (const Ref<SceneObject>& member : pack.enemies) {
        EXPECT_TRUE(Param(*member, "move"));
        EXPECT_EQ(Agent(member).Destination(), Vector3(0.0f, 0.0f, 17.0f));
        EXPECT_EQ(Agent(member).Speed(), 3.5f);
    }
    // The flags are never cleared: the pack keeps running after a player far away.
    player->GetTransform().SetPosition({60.0f, 0.0f, -40.0f});
    Frames(2);
    EXPECT_EQ(Agent(pack.enemies[0]).Destination(), Vector3(60.0f, 0.0f, -40.0f));
    EXPECT_EQ(Agent(pack.enemies[0]).Speed(), 3.5f);
}

TEST_F(EnemyPackControllerTest, WalksWithinTheOuterRadiusAndRunsWithinTheInner) {
    MakePlayer({0.0f, 0.0f, 14.0f});
    EnemyPackController& pack = MakePack(2);
    // The player is 6 m away, outside 3 but inside 8, so the pack only walks. The later move to z
    // = 18 leaves 2 m and starts the run.
    pack.radius = 3.0f;
    pack.longRadius = 8.0f;
    UImanager::gameStart = true;
    // The second enemy's agent is switched off before the first frame, so it has had no chance to
    // receive a destination. It is reached through the child transform because pack.enemies is
    // read only after a frame has run.
    FacadeOf(pack.GetTransform().GetChild(1)->GetSceneObject()).NavMeshAgent->SetEnabled(false);
    Frames(2);
    EXPECT_FALSE(pack.targetDetected);
    EXPECT_TRUE(Param(*pack.enemies[0], "walk"));
    EXPECT_FALSE(Param(*pack.enemies[0], "move"));
    EXPECT_EQ(Agent(pack.enemies[0]).Speed(), 0.5f);
    EXPECT_TRUE(Param(*pack.enemies[1], "walk"));
    EXPECT_FALSE(Agent(pack.enemies[1]).HasDestination()) << "a disabled agent is given no destination";

    player->GetTransform().SetPosition({0.0f, 0.0f, 18.0f});
    Frames(2);
    EXPECT_TRUE(pack.targetDetected);
    EXPECT_TRUE(Param(*pack.enemies[0], "move"));
    EXPECT_TRUE(Param(*pack.enemies[0], "walk")) << "walk is not cleared when running starts";
    EXPECT_EQ(Agent(pack.enemies[0]).Speed(), 3.5f);
}

TEST_F(EnemyPackControllerTest, AnInnerRadiusLargerThanTheOuterOneStillDetectsOnItsOwn) {
    MakePlayer({0.0f, 0.0f, 14.0f});
    EnemyPackController& pack = MakePack(1);
    // At 6 m the player is inside radius but outside longRadius, which shows that the inner test
    // does not depend on the outer one.
    pack.radius = 8.0f;
    pack.longRadius = 3.0f;
    Frames(2);
    EXPECT_TRUE(pack.targetDetected);
    EXPECT_FALSE(pack.longTargetDetected);
    EXPECT_EQ(pack.target.Get(), playerCollider);
}

TEST_F(EnemyPackControllerTest, DetectionRadiiOutsideZeroToHundredAreRefusedOnLoad) {
    EnemyPackController& pack = MakePack(0);
    const TypeInfo* type = TypeRegistry::Global().Of(pack);
    ReadContext context;
    context.file = "pack.json";
    for (const char* field : {"radius", "longRadius"}) {
        // One value lies just below 0 and the other just above 100. They go through the reflected
        // field reader, since a plain assignment to the member would not check the range.
        for (const double value : {-1.0, 100.5}) {
            EXPECT_THROW(ReadField(*type->FindField(field), Instance{.component = &pack}, Json(value), context),
                         AssetError)
                << field << " " << value;
        }
    }
}

} // namespace
