#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/ui/Font.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class HorizontalAlignment { Left, Center, Right, Justified };
enum class VerticalAlignment { Top, Middle, Bottom };

template <> struct EnumNames<HorizontalAlignment> {
    static constexpr std::array<std::pair<HorizontalAlignment, const char*>, 4> names{{
        {HorizontalAlignment::Left, "Left"},
        {HorizontalAlignment::Center, "Center"},
        {HorizontalAlignment::Right, "Right"},
        {HorizontalAlignment::Justified, "Justified"},
    }};
};
template <> struct EnumNames<VerticalAlignment> {
    static constexpr std::array<std::pair<VerticalAlignment, const char*>, 3> names{{
        {VerticalAlignment::Top, "Top"},
        {VerticalAlignment::Middle, "Middle"},
        {VerticalAlignment::Bottom, "Bottom"},
    }};
};

struct TextSettings {
    float fontSize = 36.0f;
    // A multiple of the font's line height between baselines.
    float lineSpacing = 1.0f;
    // Break lines at spaces to stay inside the box's width.
    bool wrap = true;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
};

struct TextLine {
    std::string text;
    float width = 0.0f;
    // Where the line's baseline starts, in the box's space.
    Vector2 origin{0.0f};
    // Justified lines: extra advance added at each space.
    float spaceExtra = 0.0f;
};

struct TextBlock {
    std::vector<TextLine> lines;
    // Widest line, and first line's top to last line's bottom.
    Vector2 size{0.0f};
    // Whether every line fits the box's width and the block its height.
    bool fits = true;
};

// Lays text out in a box: explicit line breaks ("\n"), word wrap at spaces
// (a word wider than the box overflows on a line of its own), alignment, and
// the largest font size that fits. Pure layout, shared by the headless
// labels and the renderer.
class TextLayout {
public:
    static TextBlock Lay(const Font& font, std::string_view text, const TextSettings& settings,
                         const Rect& box);
    // The largest size in [minimumSize, maximumSize] at which the text fits
    // the box (to within a hundredth), or minimumSize when none does.
    static float FitFontSize(const Font& font, std::string_view text, TextSettings settings, const Rect& box,
                             float minimumSize, float maximumSize);

private:
    static std::vector<TextLine> BreakLines(const Font& font, std::string_view text, float size,
                                            float maxWidth, bool wrap, std::vector<bool>& endsParagraph);
};

} // namespace engine
