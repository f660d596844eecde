/*
 * Opens and closes the pause panel and freezes game time in between. Open saves the time scale and
 * the covered objects that were active, and Resume puts both back, so the two work as a pair.
 * Whether the menu is open is read from the panel's active flag, not kept separately. The switches
 * live in the preferences, and the labels are rewritten from there on opening and after each
 * change.
 */
#include "game/ui/PauseMenu.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/Input.h"
#include "engine/core/Preferences.h"
#include "engine/core/SetupError.h"
#include "engine/core/World.h"
#include "engine/ui/TextLabel.h"

#include <string>

namespace {

// A switch kept as the haptics read theirs: absent or 1 is on, anything else off.
bool SwitchedOn(const char* key) {
    return engine::Preferences::GetInt(key, 1) == 1;
}

// A stored value other than 1 counts as off, so flipping a 2 gives 1; an absent key counts as on
// and becomes 0.
void Flip(const char* key) {
    engine::Preferences::SetInt(key, SwitchedOn(key) ? 0 : 1);
}

void Label(const engine::Ref<engine::TextLabel>& label, const char* name, const char* key) {
    if (engine::TextLabel* text = label.Get()) {
        text->SetText(std::string(name) + (SwitchedOn(key) ? ": ON" : ": OFF"));
    }
}

} // namespace

void PauseMenu::Describe(engine::TypeBuilder<PauseMenu>& type) {
    type.Field("panel", &PauseMenu::panel);
    type.Field("playPanel", &PauseMenu::playPanel);
    type.Field("quitButton", &PauseMenu::quitButton);
    type.Field("vibrationLabel", &PauseMenu::vibrationLabel);
    type.Field("soundLabel", &PauseMenu::soundLabel);
    type.Field("coveredWhileOpen", &PauseMenu::coveredWhileOpen);
    type.Method("Open", &PauseMenu::Open);
    type.Method("Resume", &PauseMenu::Resume);
    type.Method("Quit", &PauseMenu::Quit);
    type.Method("ToggleVibration", &PauseMenu::ToggleVibration);
    type.Method("ToggleSound", &PauseMenu::ToggleSound);
}

bool PauseMenu::OpenIn(engine::World& world) {
    PauseMenu* menu = world.FindObjectOfType<PauseMenu>();
    if (menu == nullptr || !menu->IsActiveAndEnabled() || menu->IsOpen()) {
        return false;
    }
    menu->Open();
    // Open does nothing when the play panel is not active in the hierarchy, so the result is asked
    // for afterwards rather than assumed.
    return menu->IsOpen();
}

void PauseMenu::Start() {
    if (!panel || !playPanel) {
        // With both references unset, the message names panel.
        throw engine::SetupError(GetSceneObject().Path() + " (PauseMenu): " +
                                 (!panel ? "panel" : "playPanel") + " is not set");
    }
#ifdef __EMSCRIPTEN__
    if (quitButton) {
        quitButton->SetActive(false);
    }
#endif
}

bool PauseMenu::IsOpen() const {
    return panel && panel->ActiveSelf();
}

// The open state is tested again after the toggle, so a frame that opens the panel also holds time
// at 0, and one that closes it leaves the restored scale alone.
void PauseMenu::Update() {
    const engine::Input& input = engine::Input::Of(GetWorld());
    const bool toggle = input.KeyPressedThisFrame(engine::Key::Escape) ||
                        input.ButtonPressedThisFrame(engine::GamepadButton::Start);
    if (toggle) {
        IsOpen() ? Resume() : Open();
    }
    // Whatever else sets the time scale (a window regaining focus) waits until the panel closes.
    if (IsOpen()) {
        GetWorld().GetTime().SetTimeScale(0.0f);
    }
}

// Closes the panel on disabling, since Update would no longer be there to do it and time would
// stay frozen.
void PauseMenu::OnDisable() {
    Resume();
}

void PauseMenu::Open() {
    if (IsOpen() || !panel || !playPanel || !playPanel->ActiveInHierarchy()) {
        return;
    }
    const float scale = GetWorld().GetTime().TimeScale();
    // A scale of 0 is not saved, because Resume would then leave the game frozen: 0.5 is restored
    // as 0.5, but 0 as 1.
    resumeTimeScale = scale > 0.0f ? scale : 1.0f;
    GetWorld().GetTime().SetTimeScale(0.0f);
    ShowSwitches();
    covered.clear();
    for (const engine::Ref<engine::SceneObject>& object : coveredWhileOpen) {
        // Objects that are already inactive are not recorded, so Resume does not show something
        // that was hidden before.
        if (object && object->ActiveSelf()) {
            covered.push_back(object);
            object->SetActive(false);
        }
    }
    panel->SetActive(true);
}

void PauseMenu::Resume() {
    // Without this check, disabling a closed menu would overwrite the current time scale with an
    // old saved one.
    if (!IsOpen()) {
        return;
    }
    panel->SetActive(false);
    for (const engine::Ref<engine::SceneObject>& object : covered) {
        // A covered object may have gone while the panel was open, so each reference is tested
        // again.
        if (object) {
            object->SetActive(true);
        }
    }
    covered.clear();
    GetWorld().GetTime().SetTimeScale(resumeTimeScale);
}

void PauseMenu::Quit() {
    GetWorld().RequestQuit();
}

void PauseMenu::ToggleVibration() {
    Flip(VibrationKey);
    ShowSwitches();
}

void PauseMenu::ToggleSound() {
    Flip(SoundKey);
    ShowSwitches();
}

void PauseMenu::ShowSwitches() {
    Label(vibrationLabel, "VIBRATION", VibrationKey);
    Label(soundLabel, "SOUND", SoundKey);
}
