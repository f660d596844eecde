/*
 * Turns a string into positioned lines inside a box whose y axis points up. Lay has BreakLines
 * split and measure the text, derives the block's size from the result, then places baselines from
 * the top line down. FitFontSize runs the same Lay at trial sizes and looks only at its fits flag,
 * so the chosen size follows the same wrapping rules as the final layout.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {
// Slack for rounding in measured sizes: a box 100 wide accepts a line up to 100.01. Wrapping and
// the fit test share it, so a line that wrapping accepts is not then reported as too wide.
constexpr float WidthTolerance = 0.01f;

// Keeps empty parts and returns at least one: "a\n\nb" gives "a", "" and "b", and an empty text
// gives one empty part. The views point into the caller's text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t found = text.find(separator, start);
        parts.push_back(
            text.substr(start, found == std::string_view::npos ? std::string_view::npos : found - start));
        if (found == std::string_view::npos) {
            return parts;
        }
        start = found + 1;
    }
}
} // namespace

// Each line pushed has its flag pushed to endsParagraph, which must arrive empty for the indexes
// to match.
std::vector<TextLine> TextLayout::BreakLines(const Font& font, std::string_view text, float size,
                                             float maxWidth, bool wrap, std::vector<bool>& endsParagraph) {
    std::vector<TextLine> lines;
    for (std::string_view paragraph : Split(text, '\n')) {
        if (!wrap) {
            lines.push_back({std::string(paragraph), font.MeasureWidth(paragraph, size)});
            endsParagraph.push_back(true);
            continue;
        }
        std::string current;
        for (std::string_view word : Split(paragraph, ' ')) {
            std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
            // The first word of a line is accepted at any width, so an overlong word cannot cause
            // endless breaking. While current is empty, a word replaces it without a joining
            // space, which drops leading spaces when wrapping.
            if (!current.empty() && font.MeasureWidth(candidate, size) > maxWidth + WidthTolerance) {
                lines.push_back({current, font.MeasureWidth(current, size)});
                endsParagraph.push_back(false);
                candidate = std::string(word);
            }
            current = std::move(candidate);
        }
        lines.push_back({current, font.MeasureWidth(current, size)});
        endsParagraph.push_back(true);
    }
    return lines;
}

TextBlock TextLayout::Lay(const Font& font, std::string_view text, const TextSettings& settings,
                          const Rect& box) {
    const float size = settings.fontSize;
    std::vector<bool> endsParagraph;
    TextBlock block;
    block.lines = BreakLines(font, text, size, box.width, settings.wrap, endsParagraph);

    const float step = font.LineHeight(size) * settings.lineSpacing;
    const float glyphHeight = font.Ascent(size) - font.Descent(size);
    const auto count = static_cast<float>(block.lines.size());
    // The spacing counts only between baselines: three lines with glyph height 20 and step 24 take
    // 20 + 2 * 24 = 68. Even empty text has one line, so count is at least 1.
    block.size.y = glyphHeight + (count - 1.0f) * step;
    for (const TextLine& line : block.lines) {
        block.size.x = std::max(block.size.x, line.width);
    }
    block.fits = block.size.x <= box.width + WidthTolerance && block.size.y <= box.height + WidthTolerance;

    float top = box.y + box.height;
    if (settings.vertical == VerticalAlignment::Middle) {
        // Half the spare height goes above the block: in a box of height 100 at y 0, a block 40
        // high has its top at 70 and its bottom at 30.
        top = box.y + (box.height + block.size.y) * 0.5f;
    } else if (settings.vertical == VerticalAlignment::Bottom) {
        top = box.y + block.size.y;
    }
    float baseline = top - font.Ascent(size);
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        TextLine& line = block.lines[i];
        const float room = box.width - line.width;
        float x = box.x;
        if (settings.horizontal == HorizontalAlignment::Center) {
            x += room * 0.5f;
        } else if (settings.horizontal == HorizontalAlignment::Right) {
            x += room;
        } else if (settings.horizontal == HorizontalAlignment::Justified && !endsParagraph[i] &&
                   room > 0.0f) {
            // The last line of a paragraph stays left-aligned, as in print.
            const auto spaces = std::count(line.text.begin(), line.text.end(), ' ');
            // Room of 12 over three spaces adds 4 at each; a line without spaces stays
            // left-aligned.
            line.spaceExtra = spaces > 0 ? room / static_cast<float>(spaces) : 0.0f;
        }
        line.origin = {x, baseline};
        baseline -= step;
    }
    return block;
}

float TextLayout::FitFontSize(const Font& font, std::string_view text, TextSettings settings, const Rect& box,
                              float minimumSize, float maximumSize) {
    const auto fitsAt = [&](float size) {
        settings.fontSize = size;
        return Lay(font, text, settings, box).fits;
    };
    // With an empty or reversed range the minimum wins: 20 and 10 give 20 without any layout.
    if (maximumSize <= minimumSize || fitsAt(maximumSize)) {
        return std::max(minimumSize, maximumSize);
    }
    float low = minimumSize;
    float high = maximumSize;
    if (!fitsAt(low)) {
        return minimumSize;
    }
    // Throughout the search low is a size that fits and high one that does not, so returning low
    // never yields an overflowing trial. From 18 and 72 the first trial is 45, and 13 halvings
    // bring the gap under 0.01.
    while (high - low > 0.01f) {
        const float middle = (low + high) * 0.5f;
        (fitsAt(middle) ? low : high) = middle;
    }
    return low;
}

} // namespace engine
