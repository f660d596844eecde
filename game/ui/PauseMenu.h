#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflected.h"

#include <vector>

namespace engine {
class TextLabel;
class World;
} // namespace engine

// The pause and settings panel of the game scene. Its corner button, Escape
// or a gamepad's start button (and, in the browser, the back gesture through
// OpenIn) open it while play is shown; game time stands still while it is
// open. It offers RESUME, RESTART (its button's list also names the level
// cycle's Restart), QUIT (not in the browser, where a page is not quit) and
// the vibration and sound switches, kept in the preferences under "haptic"
// and "sound" (1 or absent: on; 0: off), as the haptics and the audio read them.
class PauseMenu : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<PauseMenu, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<PauseMenu>& type);

    // Opens the pause panel of the world's game scene; true when this call
    // opened it, false when it has none, play is not shown (a win or loss
    // panel is up) or it is open already, so that the browser lets that back
    // gesture go on to the page before.
    static bool OpenIn(engine::World& world);

    void Start() override;
    // Escape and the start button open and close it; while it is open, time stays still.
    void Update() override;
    void OnDisable() override;

    bool IsOpen() const;
    void Open();
    void Resume();
    // Asks the app to end the run after this frame.
    void Quit();
    void ToggleVibration();
    void ToggleSound();

    inline static const char* const VibrationKey = "haptic";
    inline static const char* const SoundKey = "sound";

    // The panel (authored inactive: closed) and the panel of play, which it opens over.
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::SceneObject> playPanel;
    engine::Ref<engine::SceneObject> quitButton;
    engine::Ref<engine::TextLabel> vibrationLabel;
    engine::Ref<engine::TextLabel> soundLabel;
    // Objects of the play panel the pause panel's own title would stand over on
    // a short screen (the level's title): hidden while it is open, shown again
    // as they were when it closes.
    std::vector<engine::Ref<engine::SceneObject>> coveredWhileOpen;

private:
    void ShowSwitches();
    float resumeTimeScale = 1.0f;
    // Those of coveredWhileOpen that were shown when it opened.
    std::vector<engine::Ref<engine::SceneObject>> covered;
};
