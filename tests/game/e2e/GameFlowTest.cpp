#include "engine/physics/BoxCollider.h"
#include "game/frame/ControllerHub.h"
#include "game/frame/LevelFacade.h"
#include "game/gameplay/EnemyPackController.h"
#include "game/gameplay/MagnetAreaController.h"
#include "game/gameplay/PlayerController.h"
#include "tests/game/PlayStateFlags.h"
#include "tests/game/e2e/GameFlowFixture.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Steering up from the bottom of the screen: the joystick appears under
// the finger and is pushed straight up, then let go at `releaseSeconds`.
std::string SteerUp(double releaseSeconds) {
    return fmt::format(R"({{"events": [
        {{"frame": 5, "pointer": "down", "position": [0.5, 0.3]}},
        {{"frame": 6, "pointer": "move", "position": [0.5, 0.36]}},
        {{"frame": 7, "pointer": "move", "position": [0.5, 0.42]}},
        {{"seconds": {}, "pointer": "up", "position": [0.5, 0.42]}}
    ]}})",
                       releaseSeconds);
}
// A short push of the stick: it starts play, which lets a pack chase a
// player who then stands still.
constexpr const char* ShortPush = R"({"events": [
    {"frame": 5, "pointer": "down", "position": [0.5, 0.3]},
    {"frame": 6, "pointer": "move", "position": [0.5, 0.36]},
    {"frame": 8, "pointer": "up", "position": [0.5, 0.36]}
]})";
// Where the win and loss panels' buttons sit (normalised screen position).
constexpr float ButtonX = 0.5f;
constexpr float ButtonY = 0.3f;

class GameFlowTest : public testing_support::GameFlowFixture {
protected:
    ~GameFlowTest() override { game_tests::ResetPlayStateFlags(); }
    LevelFacade& Facade() const { return *Controller().Level()->GetComponent<LevelFacade>(); }
};

// Steering into a pack takes its enemies and the box on the way; the pack
// empties while the magnet still holds them, so the win waits for the
// throw; the win panel's button then saves and places the next level.
TEST_F(GameFlowTest, ALevelIsWonByTakingEveryEnemyAndThrowingThenNextMovesOn) {
    Boot({"Catch", "Ambush"}, {"Catch"});
    engine::SceneObject* won = Controller().Level();
    int heldAll = -1;
    int raised = -1;
    int shown = -1;
    bool shownWhileMagnetBusy = false;
    int frame = 0;
    Play(SteerUp(1.2), 240, [&] {
        ++frame;
        MagnetAreaController& magnet = *Facade().magnetAreaController;
        if (heldAll < 0 && magnet.enemies.size() == 3 && magnet.boxs.size() == 1) {
            heldAll = frame;
        }
        if (raised < 0 && EnemyPackController::PackCount == 0) {
            raised = frame;
        }
        if (shown < 0 && Ui().WinPanel->ActiveSelf()) {
            shown = frame;
            shownWhileMagnetBusy = MagnetAreaController::magnetActive;
        }
    });
    ASSERT_GT(heldAll, 0) << "steering takes all three enemies and the box";
    ASSERT_GT(raised, 0) << "taking the last enemy empties the pack";
    ASSERT_GT(shown, 0) << "the win panel shows after the throw";
    EXPECT_GT(shown, 72) << "not before the release at 1.2 s and the throw 0.2 s after it";
    EXPECT_FALSE(shownWhileMagnetBusy);
    EXPECT_FALSE(UImanager::gameWin) << "cleared once shown";
    EXPECT_FALSE(Ui().InGamePanel->ActiveSelf());
    EXPECT_TRUE(Facade().magnetAreaController->enemies.empty()) << "the throw lets go of everything";
    EXPECT_THAT(LevelEvents(), ElementsAre("Level Started 1"));

    Play(Tap(ButtonX, ButtonY), 3);
    EXPECT_THAT(LevelEvents(), ElementsAre("Level Started 1", "Level Completed 1", "Level Started 2"));
    const auto selections = haptics->Of(engine::HapticKind::Selection);
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0].linesBefore, Lines().size() - 2)
        << "the selection haptic comes before both events";
    EXPECT_EQ(SavedProgress(), R"({"currentLevelIndex":1,"currentLevelNo":2,"levelIndicesToRepeat":[]})");
    EXPECT_FALSE(Ui().WinPanel->ActiveSelf());
    EXPECT_TRUE(Ui().InGamePanel->ActiveSelf());
    EXPECT_EQ(Controller().LevelInT->GetText(), "LEVEL 2");
    ASSERT_NE(Controller().Level(), won);
    EXPECT_EQ(Controller().Level()->Name(), "Ambush");
    EXPECT_EQ(Controller().Level()->GetTransform().Position(), engine::Vector3(0.0f, -0.1f, 0.0f));
}

// An enemy reaching a player who stands still ends the level; the loss
// panel's button places the same level again and changes no progress.
TEST_F(GameFlowTest, AnEnemyReachingThePlayerLosesTheLevelAndRestartPlaysItAgain) {
    Boot({"Ambush", "Catch"}, {"Catch"});
    const std::string startProgress = SavedProgress();
    engine::SceneObject* lost = Controller().Level();
    PlayerController* player = &*Facade().playerController;
    Play(ShortPush, 300);;
    EXPECT_EQ(log.Count("GameLost"), 1);
    EXPECT_TRUE(PlayerController::playerDead);
    EXPECT_TRUE(Ui().LostPanel->ActiveSelf());
    EXPECT_FALSE(Ui().InGamePanel->ActiveSelf());
    EXPECT_FALSE(Ui().WinPanel->ActiveSelf());
    EXPECT_FALSE(player->boxCollider->Enabled()) << "the player falls as a ragdoll";
    EXPECT_THAT(LevelEvents(), ElementsAre("Level Started 1"));

    Play(Tap(ButtonX, ButtonY), 3);
    EXPECT_THAT(LevelEvents(), ElementsAre("Level Started 1", "Level Failed 1", "Level Started 1"));
    const auto selections = haptics->Of(engine::HapticKind::Selection);
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0].linesBefore, Lines().size() - 1)
        << "the selection haptic comes between the two events";
    EXPECT_EQ(SavedProgress(), startProgress);
    EXPECT_FALSE(Ui().LostPanel->ActiveSelf());
    EXPECT_TRUE(Ui().InGamePanel->ActiveSelf());
    EXPECT_FALSE(PlayerController::playerDead);
    ASSERT_NE(Controller().Level(), lost);
    EXPECT_EQ(Controller().Level()->Name(), "Ambush");
    EXPECT_EQ(Controller().LevelFailT->GetText(), "LEVEL 1 FAILED!");
}

// The panels answer the keyboard as they answer a tap: Enter on the win
// panel presses NEXT, Space on the loss panel presses RETRY, and during
// play, with no panel shown, neither key does anything.
TEST_F(GameFlowTest, EnterPressesNextAndSpacePressesRetry) {
    Boot({"Catch", "Ambush"}, {"Catch"});
    const auto press = [&](engine::Key key) {
        engine::Input::Of(*world).Push(engine::KeyEvent{key, true});
        world->Step(1.0f / 60.0f);
        engine::Input::Of(*world).Push(engine::KeyEvent{key, false});
        world->Step(1.0f / 60.0f);
    };
    press(engine::Key::Enter);
    press(engine::Key::Space);
    EXPECT_THAT(LevelEvents(), ElementsAre("Level Started 1"));

    Play(SteerUp(1.2), 240);
    ASSERT_TRUE(Ui().WinPanel->ActiveSelf());
    press(engine::Key::Enter);
    EXPECT_THAT(LevelEvents(), ElementsAre("Level Started 1", "Level Completed 1", "Level Started 2"));
    EXPECT_FALSE(Ui().WinPanel->ActiveSelf());
    EXPECT_EQ(Controller().Level()->Name(), "Ambush");

    Play(ShortPush, 300);;
    ASSERT_TRUE(Ui().LostPanel->ActiveSelf());
    press(engine::Key::Space);
    EXPECT_THAT(LevelEvents(), ElementsAre("Level Started 1", "Level Completed 1", "Level Started 2",
                                           "Level Failed 2", "Level Started 2"));
    EXPECT_FALSE(Ui().LostPanel->ActiveSelf());
    EXPECT_TRUE(Ui().InGamePanel->ActiveSelf());
}

} // namespace
