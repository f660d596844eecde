/*
 * Fits a panel to the screen's safe area by setting its anchors. Start picks the object's own
 * rectangle, and ApplySafeArea does the fitting each time it is called.
 */
#include "game/ui/SafeAreaHelper.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/Screen.h"
#include "engine/core/SetupError.h"
#include "engine/core/World.h"

void SafeAreaHelper::Describe(engine::TypeBuilder<SafeAreaHelper>& type) {
    type.Field("panel", &SafeAreaHelper::panel);
    type.Method("ApplySafeArea", &SafeAreaHelper::ApplySafeArea);
}

void SafeAreaHelper::Start() {
    // The cast gives null for an object with a plain transform; that is reported only when
    // ApplySafeArea is called.
    panel = dynamic_cast<engine::RectTransform*>(&GetTransform());
}

void SafeAreaHelper::ApplySafeArea() {
    if (!panel) {
        throw engine::SetupError(GetSceneObject().Path() +
                                 ": SafeAreaHelper needs a RectTransform as its panel");
    }
    const engine::Screen& screen = engine::Screen::Of(GetWorld());
    const engine::Rect safe = screen.SafeArea();
    const engine::Vector2 size = screen.Size();
    // On a 1000 by 2000 screen with a safe area from (0, 100) to (1000, 1900), the anchors become
    // (0, 0.05) and (1, 0.95).
    panel->SetAnchors(safe.Min() / size, safe.Max() / size);
}
