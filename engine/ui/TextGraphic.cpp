/*
 * Carries the labels' shared path from text to placed lines: Layout gathers font and rectangle,
 * asks the concrete label for its Settings, and hands everything to TextLayout::Lay.
 */
#include "engine/ui/TextGraphic.h"
#include "engine/core/TypeBuilder.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void TextGraphic::Describe(TypeBuilder<TextGraphic>& type) {
    type.Field("text", &TextGraphic::text);
    type.Field("font", &TextGraphic::font);
}

std::shared_ptr<const Font> TextGraphic::LoadedFont() const {
    return loaded.Get(font);
}

std::optional<Rect> TextGraphic::Box() const {
    if (const RectTransform* rect = GetRectTransform()) {
        return rect->CanvasRect();
    }
    return std::nullopt;
}

TextBlock TextGraphic::Layout() const {
    const std::shared_ptr<const Font> face = LoadedFont();
    const std::optional<Rect> box = Box();
    // The block returned here has no lines, yet its fits flag is true by default.
    if (face == nullptr || !box) {
        return {};
    }
    return TextLayout::Lay(*face, text, Settings(), *box);
}

} // namespace engine
