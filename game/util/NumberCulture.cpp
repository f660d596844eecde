/*
 * Keeps one process-wide set of number symbols and writes floats with it. General formats with
 * printf rules, then swaps in the culture's symbols.
 */
#include "game/util/NumberCulture.h"

#include <cmath>
#include <cstdio>

namespace Tarvel::Utils {

namespace {

NumberCulture& Active() {
    static NumberCulture culture;
    return culture;
}

} // namespace

const NumberCulture& NumberCulture::Current() {
    return Active();
}

void NumberCulture::SetCurrent(NumberCulture culture) {
    // Assigned in place, so references already returned by Current see the new symbols.
    Active() = std::move(culture);
}

std::string NumberCulture::General(float number) const {
    if (std::isnan(number)) {
        return "NaN";
    }
    if (std::isinf(number)) {
        return number < 0.0f ? negativeSign + "∞" : "∞";
    }
    // %.7g follows exactly these rules, with "e" for the exponent and "." and "-" for the symbols.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(number));
    std::string text;
    for (const char* c = buffer; *c != '\0'; ++c) {
        // Only a leading minus follows the culture; the exponent's is copied. With "," as
        // separator, 1.5e-05 becomes 1,5E-05.
        if (*c == '.') {
            text += decimalSeparator;
        } else if (*c == '-' && c == buffer) {
            text += negativeSign;
        } else if (*c == 'e') {
            text += 'E';
        } else {
            text += *c;
        }
    }
    return text;
}

} // namespace Tarvel::Utils
