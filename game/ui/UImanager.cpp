/*
 * Checks the scene references at start-up, then tests the static gameWin flag on each Update and
 * swaps the in-game panel for the win panel once nothing holds the win back. References are read
 * through Required, which turns an unset one into a SetupError naming the object's path and the
 * field. TutroialOn stands apart from that path and touches just the hint objects.
 */
#include "game/ui/UImanager.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/SetupError.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/gameplay/MagnetAreaController.h"
#include "game/gameplay/PlayerController.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"

#include <string_view>

// The same names are passed to Required as text, so a field renamed here needs its error text
// renamed too.
void UImanager::Describe(engine::TypeBuilder<UImanager>& type) {
    type.Field("WinPanel", &UImanager::WinPanel);
    type.Field("LostPanel", &UImanager::LostPanel);
    type.Field("InGamePanel", &UImanager::InGamePanel);
    type.Field("_dragText", &UImanager::_dragText);
    type.Field("_handImage", &UImanager::_handImage);
    type.Field("_infinityImage", &UImanager::_infinityImage);
    type.Field("winParticle", &UImanager::winParticle);
    type.Method("TutroialOn", &UImanager::TutroialOn);
}

namespace {

// A scene setting the interface cannot do without; names the object and the field.
template <typename T> T& Required(const engine::Ref<T>& ref, const UImanager& owner, std::string_view field) {
    if (!ref) {
        throw engine::SetupError(owner.GetSceneObject().Path() + ": UImanager needs its " +
                                 std::string(field) + " set");
    }
    return *ref;
}

} // namespace

void UImanager::Start() {
    // Every setting is checked here, so a scene missing one fails at start-up
    // rather than at the first win.
    Required(WinPanel, *this, "WinPanel");
    Required(LostPanel, *this, "LostPanel");
    Required(_dragText, *this, "_dragText");
    Required(_handImage, *this, "_handImage");
    Required(_infinityImage, *this, "_infinityImage");
    Required(winParticle, *this, "winParticle");
    // Comes last so that the panel is switched on only after the other six settings have passed.
    Required(InGamePanel, *this, "InGamePanel").SetActive(true);
}

void UImanager::Update() {
    // A held-back win is not lost: gameWin stays true, so the test repeats on the next Update.
    if (!gameWin || MagnetAreaController::magnetActive || PlayerController::playerDead) {
        return;
    }
    HapticManager::Instance()->PlayCoroutineHaptic(HapticType::Success, 2, 1.0f);
    SoundManager::Instance()->Play(SoundManager::Instance()->winJingle);
    Required(WinPanel, *this, "WinPanel").SetActive(true);
    Required(InGamePanel, *this, "InGamePanel").SetActive(false);
    // An effect still playing from an earlier win keeps its phase instead of restarting.
    engine::ParticleSystem& particle = Required(winParticle, *this, "winParticle");
    if (particle.IsStopped()) {
        particle.Play();
    }
    // Without this the haptics, jingle and panel switch would run again on every Update.
    gameWin = false;
}

void UImanager::TutroialOn() {
    // These three references are to components, so the object is fetched first; the panels refer
    // to scene objects directly.
    Required(_dragText, *this, "_dragText").GetSceneObject().SetActive(true);
    Required(_handImage, *this, "_handImage").GetSceneObject().SetActive(true);
    Required(_infinityImage, *this, "_infinityImage").GetSceneObject().SetActive(true);
}
