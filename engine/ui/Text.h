#pragma once

#include "engine/ui/TextGraphic.h"

namespace engine {

// Where the plain label places its text: vertical then horizontal.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <> struct EnumNames<TextAnchor> {
    static constexpr std::array<std::pair<TextAnchor, const char*>, 9> names{{
        {TextAnchor::UpperLeft, "UpperLeft"},
        {TextAnchor::UpperCenter, "UpperCenter"},
        {TextAnchor::UpperRight, "UpperRight"},
        {TextAnchor::MiddleLeft, "MiddleLeft"},
        {TextAnchor::MiddleCenter, "MiddleCenter"},
        {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},
        {TextAnchor::LowerCenter, "LowerCenter"},
        {TextAnchor::LowerRight, "LowerRight"},
    }};
};

// The engine's plain text label: text in one colour at a whole-number font
// size, placed at one of nine anchors of its rectangle, wrapped at its width.
class Text : public TextGraphic {
public:
    using Reflected = engine::ReflectedClass<Text, TextGraphic>;
    static void Describe(TypeBuilder<Text>& type);

    int FontSize() const { return fontSize; }
    void SetFontSize(int value) { fontSize = value; }
    void SetAlignment(TextAnchor value) { alignment = value; }

    float RenderedFontSize() const override { return static_cast<float>(fontSize); }
    TextSettings Settings() const override;

    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool wrap = true;
};

} // namespace engine
