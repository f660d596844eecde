/*
 * Shows a label during the first load the player holds, then hides it for good. The static shown
 * flag outlives each component, while showing tells whether this one has its label up.
 */
#include "game/ui/ThrowHint.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/SetupError.h"
#include "game/gameplay/MagnetAreaController.h"
#include "game/gameplay/PlayerController.h"

void ThrowHint::Describe(engine::TypeBuilder<ThrowHint>& type) {
    type.Field("label", &ThrowHint::label);
}

void ThrowHint::Start() {
    if (!label) {
        throw engine::SetupError(GetSceneObject().Path() + ": ThrowHint needs its label set");
    }
    label->SetActive(false);
}

void ThrowHint::Update() {
    // Death counts as letting go, even if objTaken is still set.
    const bool holding = MagnetAreaController::objTaken && !PlayerController::playerDead;
    // The first hold sets both flags, and its end clears only showing, so later holds match
    // neither branch.
    if (!shown && holding) {
        shown = true;
        showing = true;
        label->SetActive(true);
    } else if (showing && !holding) {
        showing = false;
        label->SetActive(false);
    }
}
