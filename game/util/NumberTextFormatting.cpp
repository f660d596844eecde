#include "game/util/NumberTextFormatting.h"

#include "game/frame/Consts.h"
#include "game/util/NumberCulture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Tarvel::Utils {

namespace {

// Adds one to the decimal digits (most significant first); returns true when it carried out of the front.
bool Increment(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return false;
        }
        *digit = '0';
    }
    return true;
}

// Rounds decimal digits (the first one at the power of ten `exponent`) to
// `kept` digits, a tie going away from zero. A carry out of the front adds
// a digit, or (`significant`: a fixed count of digits) shifts them.
void RoundDigits(std::string& digits, int& exponent, std::size_t kept, bool significant) {
    if (digits.size() <= kept) {
        digits.append(kept - digits.size(), '0');
        return;
    }
    const bool up = digits[kept] >= '5';
    digits.resize(kept);
    if (up && Increment(digits)) {
        digits.insert(digits.begin(), '1');
        if (significant) {
            digits.pop_back();
        }
        ++exponent;
    }
}

} // namespace

std::string NumberTextFormatting::TwoDecimals(float value, bool leadingZero) {
    const NumberCulture& culture = NumberCulture::Current();
    // The exact decimal digits of the float (glibc prints them exactly).
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.60e", std::fabs(static_cast<double>(value)));
    std::string digits;
    const char* c = buffer;
    for (; *c != 'e'; ++c) {
        if (*c != '.') {
            digits += *c;
        }
    }
    int exponent = std::atoi(c + 1);
    // First 7 significant digits, then two decimals, each tie away from zero.
    RoundDigits(digits, exponent, 7, true);
    const int kept = exponent + 1 + 2;
    if (kept <= 0) {
        // Below 0.005 after the first rounding: nothing is left.
        digits = kept == 0 && digits[0] >= '5' ? "1" : "0";
        exponent = -2;
    } else {
        RoundDigits(digits, exponent, static_cast<std::size_t>(exponent + 3), false);
    }
    // digits now hold the value times 100 (with `exponent` + 1 integer digits).
    std::string hundredths = digits.substr(0, static_cast<std::size_t>(std::max(exponent + 3, 0)));
    if (hundredths.size() < 3) {
        hundredths.insert(0, 3 - hundredths.size(), '0');
    }
    const bool zero = hundredths.find_first_not_of('0') == std::string::npos;
    std::string integer = hundredths.substr(0, hundredths.size() - 2);
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    if (integer.empty() && leadingZero) {
        integer = "0";
    }
    const std::string sign = value < 0.0f && !zero ? culture.negativeSign : "";
    return sign + integer + culture.decimalSeparator + hundredths.substr(hundredths.size() - 2);
}

std::string NumberTextFormatting::FormatNumberText(float number) {
    if (!std::isfinite(number)) {
        return NumberCulture::Current().General(number);
    }
    for (const auto& [key, abbreviation] : Consts::NumberAbbrs) {
        if (std::fabs(number) >= static_cast<float>(key)) {
            return TwoDecimals(number / static_cast<float>(key), false) + abbreviation;
        }
    }
    return TwoDecimals(number, true);
}

} // namespace Tarvel::Utils
