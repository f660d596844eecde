/*
 * Drives the pause menu in a booted game with taps, keys and gamepad buttons, then reads the
 * effects back from the world's clock, the level events, the preferences file and the quit flag.
 * Boot has to come first in a test, since the helpers look the menu and its buttons up in the
 * running world. Input takes effect as frames are stepped, so a check follows the steps that carry
 * its press or tap.
 */
#include "engine/core/Preferences.h"
#include "game/services/HapticManager.h"
#include "game/ui/PauseMenu.h"
#include "tests/game/PlayStateFlags.h"
#include "tests/game/e2e/GameFlowFixture.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class PauseMenuTest : public testing_support::GameFlowFixture {
protected:
    // The reset names no world: the flags belong to the whole process, so one test's play state
    // would otherwise reach the next.
    ~PauseMenuTest() override { game_tests::ResetPlayStateFlags(); }

    PauseMenu& Menu() const { return *world->FindObjectOfType<PauseMenu>(); }
    engine::SceneObject& Named(const std::string& path) const {
        engine::Transform* found = Ui().GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->GetSceneObject();
    }
    // Down and up go into separate frames, so the game sees the key held for one whole step before
    // its release. Each call moves the world on by two frames.
    void Press(const engine::InputEvent& down, const engine::InputEvent& up) {
        engine::Input::Of(*world).Push(down);
        world->Step(1.0f / 60.0f);
        engine::Input::Of(*world).Push(up);
        world->Step(1.0f / 60.0f);
    }
    // Reads the file itself and not the preferences in memory, which proves that a switch has
    // reached the disk. A file that can't be opened gives an empty string.
    std::string SavedPreferences() const {
        std::ifstream stream(dir / "prefs.json");
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }
};

// The corner button opens the panel and game time stands still while it is
// open, frames going on; RESUME lets it run again.
TEST_F(PauseMenuTest, ThePanelStopsGameTimeUntilResumed) {
    Boot({"Catch"}, {"Catch"});
    Play("{\"events\": []}", 5);
    TapOn("InGamePanel/PauseButton");
    ASSERT_TRUE(Menu().IsOpen());
    const double openedAt = world->GetTime().Now();
    const long frame = world->GetTime().FrameCount();
    Play("{\"events\": []}", 30);
    // Compared without a tolerance, since a stopped clock adds nothing at all over the 30 frames.
    EXPECT_EQ(world->GetTime().Now(), openedAt) << "game time stands still";
    EXPECT_EQ(world->GetTime().FrameCount(), frame + 30) << "while frames go on";

    TapOn("Pause/PausePanel/ResumeButton");
    EXPECT_FALSE(Menu().IsOpen());
    EXPECT_FLOAT_EQ(world->GetTime().TimeScale(), 1.0f);
    Play("{\"events\": []}", 6);
    // Measured from the moment of opening: 6 frames of 1/60 s make 0.1 s, so neither the 30 paused
    // frames nor the tap on RESUME may add game time.
    EXPECT_NEAR(world->GetTime().Now() - openedAt, 6.0 / 60.0, 1e-6) << "running again from the frame after";
}

// Escape and the gamepad's start button open and close it; Enter presses
// RESUME; it opens only over play, not over the win or loss panel.
TEST_F(PauseMenuTest, EscapeAndTheStartButtonToggleItAndEnterResumes) {
    using engine::GamepadButton;
    using engine::GamepadButtonEvent;
    using engine::Key;
    using engine::KeyEvent;
    Boot({"Catch"}, {"Catch"});
    Press(KeyEvent{Key::Escape, true}, KeyEvent{Key::Escape, false});
    EXPECT_TRUE(Menu().IsOpen());
    Press(KeyEvent{Key::Escape, true}, KeyEvent{Key::Escape, false});
    EXPECT_FALSE(Menu().IsOpen());
    Press(GamepadButtonEvent{GamepadButton::Start, true}, GamepadButtonEvent{GamepadButton::Start, false});
    EXPECT_TRUE(Menu().IsOpen());
    Press(KeyEvent{Key::Enter, true}, KeyEvent{Key::Enter, false});
    EXPECT_FALSE(Menu().IsOpen()) << "Enter presses RESUME";
    // A restart would have added "Level Failed 1" and a second start, so the lone event shows that
    // Enter reached RESUME and not RESTART.
    EXPECT_THAT(LevelEvents(), ElementsAre("Level Started 1")) << "and nothing else";
    EXPECT_FALSE(world->QuitRequested());

    EXPECT_TRUE(PauseMenu::OpenIn(*world)) << "the call the browser's back gesture makes";
    EXPECT_FALSE(PauseMenu::OpenIn(*world)) << "a second back, with the panel up, leaves the page";
    EXPECT_TRUE(Menu().IsOpen());
    Menu().Resume();
    // The panels are swapped by hand, which gives the state after a win without playing the level.
    // Both ways in, the direct call and Escape, must then be refused.
    Ui().InGamePanel->SetActive(false);
    Ui().WinPanel->SetActive(true);
    EXPECT_FALSE(PauseMenu::OpenIn(*world));
    Press(KeyEvent{Key::Escape, true}, KeyEvent{Key::Escape, false});
    EXPECT_FALSE(Menu().IsOpen()) << "not over the win panel";
}

// The switches write the preferences the haptics and the audio read, through
// the same store, and say what they are; RESTART places the level again and
// QUIT asks the app to end the run.
TEST_F(PauseMenuTest, TheSwitchesWritePrefsAndRestartAndQuitDoWhatTheySay) {
    Boot({"Catch"}, {"Catch"});
    TapOn("InGamePanel/PauseButton");
    const auto text = [&](const std::string& path) {
        return Named(path).GetComponent<engine::TextLabel>()->GetText();
    };
    EXPECT_EQ(text("Pause/PausePanel/VibrationButton/Label"), "VIBRATION: ON");
    EXPECT_EQ(text("Pause/PausePanel/SoundButton/Label"), "SOUND: ON");

    TapOn("Pause/PausePanel/VibrationButton");
    EXPECT_THAT(SavedPreferences(), HasSubstr("\"haptic\": 0"));
    EXPECT_FALSE(HapticManager::Instance()->IsHapticEnabled());
    EXPECT_EQ(text("Pause/PausePanel/VibrationButton/Label"), "VIBRATION: OFF");
    TapOn("Pause/PausePanel/SoundButton");
    EXPECT_THAT(SavedPreferences(), HasSubstr("\"sound\": 0"));
    EXPECT_EQ(text("Pause/PausePanel/SoundButton/Label"), "SOUND: OFF");
    TapOn("Pause/PausePanel/VibrationButton");
    EXPECT_THAT(SavedPreferences(), HasSubstr("\"haptic\": 1"));
    EXPECT_TRUE(HapticManager::Instance()->IsHapticEnabled());
    // The default of 1 differs from the stored 0, so a sound entry lost when the vibration switch
    // saved again would show here.
    EXPECT_EQ(engine::Preferences::GetInt("sound", 1), 0) << "kept through the store";

    // Kept only to compare addresses after the restart.
    engine::SceneObject* placed = Controller().Level();
    TapOn("Pause/PausePanel/RestartButton");
    EXPECT_FALSE(Menu().IsOpen());
    EXPECT_NE(Controller().Level(), placed);
    EXPECT_THAT(LevelEvents(), ElementsAre("Level Started 1", "Level Failed 1", "Level Started 1"));
    EXPECT_FLOAT_EQ(world->GetTime().TimeScale(), 1.0f);

    // RESTART closed the panel, so it is opened again to reach QUIT.
    TapOn("InGamePanel/PauseButton");
    EXPECT_FALSE(world->QuitRequested());
    TapOn("Pause/PausePanel/QuitButton");
    EXPECT_TRUE(world->QuitRequested());
}

} // namespace
