#pragma once

#include "engine/ui/TextGraphic.h"

namespace engine {

// The richer text label: the plain label's job with separate horizontal
// (including justified) and vertical alignment, an outline, and auto-size,
// which draws the text at the largest size between fontSizeMin and
// fontSizeMax that fits the rectangle.
class TextLabel : public TextGraphic {
public:
    using Reflected = engine::ReflectedClass<TextLabel, TextGraphic>;
    static void Describe(TypeBuilder<TextLabel>& type);

    // The size set by the designer (ignored while auto-sizing).
    float FontSize() const { return fontSize; }
    void SetFontSize(float value) { fontSize = value; }
    // The auto-sized size when auto-sizing, else FontSize().
    float RenderedFontSize() const override;
    TextSettings Settings() const override;

    float fontSize = 36.0f;
    bool enableAutoSizing = false;
    float fontSizeMin = 18.0f;
    float fontSizeMax = 72.0f;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    bool wordWrapping = true;
    float lineSpacing = 1.0f;
    // Outline thickness as a fraction of the glyphs' half-stroke (0 none, 1 widest).
    float outlineWidth = 0.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};

private:
    TextSettings SettingsAt(float size) const;

    // The last auto-size result and what it was computed from.
    struct FitCache {
        std::string text;
        std::string font;
        Rect box;
        float minimum = 0.0f;
        float maximum = 0.0f;
        bool wrap = true;
        float lineSpacing = 0.0f;
        float size = 0.0f;
    };
    mutable std::optional<FitCache> fitCache;
};

} // namespace engine
