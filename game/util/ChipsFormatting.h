#pragma once

#include <map>
#include <string>

namespace engine {
class Text;
class TextLabel;
} // namespace engine

// Writes a number into a label with a thousands abbreviation ("K", "M",
// "B"), the two digits after the point cut off, not rounded: 1999.9 shows
// 1.99K. Numbers below 1000 in size show in their general form. A negative
// number shows its magnitude behind the minus sign (-1050 is -1.05K);
// infinities and NaN show as "∞", "-∞" and "NaN". A base of the global
// Extension class.
class ChipsFormatting {
public:
    static void FormatChips(engine::Text& label, float number);
    static void FormatChips(engine::TextLabel& label, float number);

    // The text FormatChips writes.
    static std::string ChipsText(float number);

private:
    // Walked from the largest key down.
    static const std::map<int, std::string>& abbrevations();
};
