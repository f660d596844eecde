/*
 * Adds auto-sizing to the shared text layout. Layout in the base class calls Settings, which asks
 * RenderedFontSize for the size; that is either the fixed fontSize or the result of a search by
 * TextLayout, kept in fitCache until one of its inputs changes.
 */
#include "engine/ui/TextLabel.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

void TextLabel::Describe(TypeBuilder<TextLabel>& type) {
    type.Field("fontSize", &TextLabel::fontSize).Minimum(0.0);
    type.Field("enableAutoSizing", &TextLabel::enableAutoSizing);
    type.Field("fontSizeMin", &TextLabel::fontSizeMin).Minimum(0.0);
    type.Field("fontSizeMax", &TextLabel::fontSizeMax).Minimum(0.0);
    type.Field("horizontalAlignment", &TextLabel::horizontalAlignment);
    type.Field("verticalAlignment", &TextLabel::verticalAlignment);
    type.Field("wordWrapping", &TextLabel::wordWrapping);
    type.Field("lineSpacing", &TextLabel::lineSpacing).Minimum(0.0);
    type.Field("outlineWidth", &TextLabel::outlineWidth).Range(0.0, 1.0);
    type.Field("outlineColor", &TextLabel::outlineColor);
}

// Takes the size as a parameter because RenderedFontSize needs settings for its own search;
// calling Settings there would recurse.
TextSettings TextLabel::SettingsAt(float size) const {
    return {size, lineSpacing, wordWrapping, horizontalAlignment, verticalAlignment};
}

TextSettings TextLabel::Settings() const {
    return SettingsAt(RenderedFontSize());
}

float TextLabel::RenderedFontSize() const {
    if (!enableAutoSizing) {
        return fontSize;
    }
    const std::optional<Rect> box = Box();
    const std::shared_ptr<const Font> face = LoadedFont();
    if (!box || face == nullptr) {
        return fontSize;
    }
    // The fields are public and can change without a setter, so the inputs are compared by value.
    // Alignment is left out because it moves lines without changing whether they fit.
    const bool cached = fitCache && fitCache->text == text && fitCache->font == font.path &&
                        fitCache->box == *box && fitCache->minimum == fontSizeMin &&
                        fitCache->maximum == fontSizeMax && fitCache->wrap == wordWrapping &&
                        fitCache->lineSpacing == lineSpacing;
    if (!cached) {
        // The size given to SettingsAt is only a starting value: FitFontSize overwrites it for
        // each trial.
        const float size =
            TextLayout::FitFontSize(*face, text, SettingsAt(fontSizeMax), *box, fontSizeMin, fontSizeMax);
        fitCache = FitCache{text, font.path, *box, fontSizeMin, fontSizeMax, wordWrapping, lineSpacing, size};
    }
    return fitCache->size;
}

} // namespace engine
