/*
 * Pins a rectangle to the safe area through its anchors alone, recomputed on every fit.
 */
#include "engine/ui/SafeAreaFitter.h"

#include "engine/core/SetupError.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Screen.h"

namespace engine {

void SafeAreaFitter::Fit() {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (rect == nullptr) {
        throw SetupError(GetSceneObject().Path() + ": a SafeAreaFitter needs a RectTransform");
    }
    const Screen& screen = Screen::Of(GetWorld());
    const Rect safe = screen.SafeArea();
    // These fractions of the screen are applied to the parent's rectangle, so they line up only
    // when that parent covers the whole screen.
    rect->SetAnchors(safe.Min() / screen.Size(), safe.Max() / screen.Size());
    rect->SetAnchoredPosition(Vector2{0.0f});
    rect->SetSizeDelta(Vector2{0.0f});
}

} // namespace engine
