#pragma once

#include <string>

namespace Tarvel::Utils {

// Turns a number into text with a thousands abbreviation, rounded to two
// decimals: 1005 is "1.01K", 999 is "999.00"; infinities and NaN are "∞",
// "-∞" and "NaN". A base of Tarvel::Utils::Extension.
class NumberTextFormatting {
public:
    static std::string FormatNumberText(float number);

private:
    // `value` with exactly two decimals in the current culture; without
    // integer digits when its integer part is 0 and `leadingZero` is false.
    static std::string TwoDecimals(float value, bool leadingZero);
};

} // namespace Tarvel::Utils
