/*
 * Walks the root canvases bottom first and collects the visible labels, converting each one's
 * displayed rectangle from canvas units to screen pixels.
 */
#include "engine/ui/ShownTexts.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"

namespace engine {

std::vector<ShownText> ShownTexts(World& world) {
    std::vector<ShownText> shown;
    for (const Canvas* canvas : EventSystem::Of(world).RootCanvasesInDrawOrder()) {
        for (Graphic* graphic : canvas->GraphicsInDrawOrder()) {
            const auto* label = dynamic_cast<const TextGraphic*>(graphic);
            const RectTransform* rect = graphic->GetRectTransform();
            // The displayed alpha is colour times tint, so a label whose tint has faded it out is
            // skipped too.
            if (label == nullptr || rect == nullptr || label->GetText().empty() ||
                label->DisplayedColor().a <= 0.0f) {
                continue;
            }
            const Rect units = rect->DisplayedRect();
            if (units.width <= 0.0f || units.height <= 0.0f) {
                continue;
            }
            // The rectangle is in this canvas's own units, so the same canvas has to convert it.
            const Vector2 min = canvas->CanvasToScreen(units.Min());
            const Vector2 max = canvas->CanvasToScreen(units.Max());
            shown.push_back({label->GetText(), Rect::FromCorners(min, max)});
        }
    }
    return shown;
}

} // namespace engine
