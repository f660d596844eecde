/*
 * Tests how the interface manager switches its panels, when it lets a won level show its win, and
 * how it turns on the tutorial hint. Game state reaches it through static flags, which the tests
 * raise before stepping frames. Results are read from the active state of the panels, the particle
 * system, a recording haptic device and a journal of lifecycle calls. The fixture resets flags and
 * opens preferences in a temporary directory, so tests do not feed each other.
 */
#include "game/ui/UImanager.h"
#include "engine/core/Reflection.h"

#include "engine/core/Preferences.h"
#include "engine/core/SetupError.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticDevice.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/GameModules.h"
#include "game/gameplay/MagnetAreaController.h"
#include "game/gameplay/PlayerController.h"
#include "tests/support/RecordingBehaviour.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// An interface manager with every setting assigned: the three panels, the
// three hint elements (inactive, each with a recorder of its lifecycle) and a
// win particle system; haptics recorded.
class UImanagerTest : public testing_support::WorldFixture {
protected:
    // The recording device is installed first, so feedback from any frame is captured. The
    // manager's fields are filled after it has been added, which works because missing settings
    // are reported by the first frame, not on adding. A test may therefore still clear a field
    // before stepping.
    UImanagerTest()
        : WorldFixture(GameModules()),
          recorder(engine::Haptics::Use(std::make_unique<engine::RecordingHapticDevice>())) {
        engine::Preferences::Open(dir / "prefs.json");
        UImanager::gameWin = false;
        UImanager::gameStart = false;
        MagnetAreaController::magnetActive = false;
        PlayerController::playerDead = false;

        engine::SceneObject& canvas = world->CreateObject("Canvas");
        ui = &canvas.AddComponent<UImanager>();
        winPanel = &world->CreateObject("WinPanel", &canvas.GetTransform());
        lostPanel = &world->CreateObject("LostPanel", &canvas.GetTransform());
        inGamePanel = &world->CreateObject("InGamePanel", &canvas.GetTransform());
        winPanel->SetActive(false);
        lostPanel->SetActive(false);
        inGamePanel->SetActive(false);
        ui->WinPanel = winPanel;
        ui->LostPanel = lostPanel;
        ui->InGamePanel = inGamePanel;
        ui->_dragText = &HintElement<engine::TextLabel>("DragText");
        ui->_handImage = &HintElement<engine::Image>("Hand");
        ui->_infinityImage = &HintElement<engine::Image>("Infinity");
        ui->winParticle = &world->CreateObject("Confetti").AddComponent<engine::ParticleSystem>();
        // The win starts the effect only from the stopped state, so the fixture makes sure that it
        // begins stopped and without particles.
        ui->winParticle->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    }
    ~UImanagerTest() override {
        // The recorders write into this fixture's journal up to the world's end.
        world.reset();
        engine::Haptics::UseDevice(nullptr);
        UImanager::gameWin = false;
        MagnetAreaController::magnetActive = false;
        PlayerController::playerDead = false;
    }

    // Deactivates the object before adding components, so Awake and OnEnable are journalled when
    // the manager turns the element on and not during set-up.
    template <typename T> T& HintElement(const std::string& name) {
        engine::SceneObject& object = world->CreateObject(name);
        object.SetActive(false);
        object.AddComponent<testing_support::RecordingBehaviour>(&hintJournal, name);
        return object.AddComponent<T>();
    }

    // Returns the game time of each feedback in the order played. A feedback of another kind fails
    // the calling test here, so callers need to check just the times.
    std::vector<double> SuccessTimes() const {
        std::vector<double> times;
        for (const auto& played : recorder.Plays()) {
            EXPECT_EQ(played.kind, engine::HapticKind::Success);
            times.push_back(played.gameSeconds);
        }
        return times;
    }

    testing_support::TemporaryDirectory dir;
    // Bound to the device that Haptics::Use installs, not a copy, so it sees feedback played
    // later.
    engine::RecordingHapticDevice& recorder;
    std::vector<std::string> hintJournal;
    UImanager* ui = nullptr;
    engine::SceneObject* winPanel = nullptr;
    engine::SceneObject* lostPanel = nullptr;
    engine::SceneObject* inGamePanel = nullptr;
};

// The fixture leaves the three panels inactive, so the one found active was switched on by the
// manager.
TEST_F(UImanagerTest, ShowsTheInGamePanelBeforeItsFirstFrame) {
    StepFrames(1);
    EXPECT_TRUE(inGamePanel->ActiveSelf());
    EXPECT_FALSE(winPanel->ActiveSelf());
}

// Runs through the four combinations of the two flags. A win that is held back must leave the
// in-game panel up and the win flag raised.
TEST_F(UImanagerTest, TheWinShowsOnlyWhenTheMagnetIsIdleAndThePlayerAlive) {
    struct Case {
        bool magnetActive;
        bool playerDead;
        bool shows;
    };
    const Case cases[] = {
        {false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
    // Gets the manager's own start over with, so that its showing of the in-game panel does not
    // mix with the first case.
    StepFrames(1);
    for (const Case& c : cases) {
        // Undoes the previous case, since a shown win swaps the two panels and lowers the flag.
        winPanel->SetActive(false);
        inGamePanel->SetActive(true);
        UImanager::gameWin = true;
        MagnetAreaController::magnetActive = c.magnetActive;
        PlayerController::playerDead = c.playerDead;
        // Several frames give a wrongly released win time to appear in the blocked cases.
        StepFrames(3);
        const std::string label =
            "magnetActive " + std::to_string(c.magnetActive) + " playerDead " + std::to_string(c.playerDead);
        EXPECT_EQ(winPanel->ActiveSelf(), c.shows) << label;
        EXPECT_EQ(inGamePanel->ActiveSelf(), !c.shows) << label;
        // The flag stays raised until the win has been shown.
        EXPECT_EQ(UImanager::gameWin, !c.shows) << label;
    }
}

// A won level whose throw is still under way shows the win in the frame the
// magnet turns idle, with two success feedbacks a second apart, once per win.
TEST_F(UImanagerTest, AWinWaitsForTheMagnetAndRunsOnce) {
    StepFrames(1);
    UImanager::gameWin = true;
    MagnetAreaController::magnetActive = true;
    // Ten frames with the magnet busy must produce neither the panel nor any feedback, yet the win
    // may not be lost.
    StepFrames(10);
    EXPECT_FALSE(winPanel->ActiveSelf());
    EXPECT_TRUE(recorder.Plays().empty());

    MagnetAreaController::magnetActive = false;
    StepFrames(1);
    EXPECT_TRUE(winPanel->ActiveSelf());
    EXPECT_FALSE(inGamePanel->ActiveSelf());
    EXPECT_TRUE(ui->winParticle->IsPlaying());
    EXPECT_FALSE(UImanager::gameWin);
    // The clock is read after the frame that showed the win. The first feedback must carry this
    // same time, which proves that it was played in that frame and not a frame later.
    const double shownAt = world->GetTime().Now();

    // Hiding the panel again proves the later frames do not re-run the win.
    winPanel->SetActive(false);
    // Waits well beyond the second feedback, so a third one or a repeated win would be noticed as
    // well.
    StepSeconds(3.0f);
    EXPECT_FALSE(winPanel->ActiveSelf());
    const std::vector<double> times = SuccessTimes();
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], shownAt, 1e-6);
    EXPECT_NEAR(times[1] - times[0], 1.0, 0.02);
}

// Only a stopped effect is started: a playing one keeps its phase and a
// paused one stays paused.
TEST_F(UImanagerTest, TheWinParticleStartsOnlyWhenStopped) {
    StepFrames(1);
    // Five seconds keep the effect from running out during the half second of the test.
    ui->winParticle->main.duration = 5.0f;
    ui->winParticle->Play();
    StepSeconds(0.5f);
    const float playingFor = ui->winParticle->Time();
    ASSERT_GT(playingFor, 0.3f);
    UImanager::gameWin = true;
    StepFrames(1);
    EXPECT_TRUE(winPanel->ActiveSelf());
    // A restart would have set the time back to about zero, below the half second already played.
    EXPECT_GE(ui->winParticle->Time(), playingFor);

    ui->winParticle->Pause();
    UImanager::gameWin = true;
    StepFrames(1);
    // The lowered flag shows that this second win really ran, so the effect stayed paused despite
    // it and not for lack of a win.
    EXPECT_FALSE(UImanager::gameWin);
    EXPECT_TRUE(ui->winParticle->IsPaused());
}

// The method is found by its registered name, so this spelling has to match the registration.
// Awake and OnEnable come in pairs per element, which shows that each is fully enabled before the
// next is touched. No frame is needed.
TEST_F(UImanagerTest, TheHintTurnsOnTextHandInfinityInOrderAndIsCallableByName) {
    const engine::MethodInfo* method =
        engine::TypeRegistry::Global().Find("UImanager")->FindMethod("TutroialOn");
    ASSERT_NE(method, nullptr);
    method->call(engine::Instance{ui}, {});
    EXPECT_THAT(hintJournal, ElementsAre("DragText.Awake", "DragText.OnEnable", "Hand.Awake", "Hand.OnEnable",
                                         "Infinity.Awake", "Infinity.OnEnable"));
}

TEST_F(UImanagerTest, AMissingSettingIsASetupErrorNamingTheObjectAndTheField) {
    // Empties one reference after set-up, leaving the other settings valid, so the error must come
    // from this field.
    ui->winParticle.Reset();
    try {
        StepFrames(1);
        // Reached only if the frame raises no error. An error of another type is not caught here
        // and fails the test too.
        FAIL() << "expected a set-up error";
    } catch (const engine::SetupError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("Canvas"));
        EXPECT_THAT(error.what(), testing::HasSubstr("winParticle"));
    }
}

} // namespace
