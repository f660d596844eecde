#pragma once

#include <string>

namespace Tarvel::Utils {

// The symbols numbers are written with. The invariant culture ("." and "-")
// applies unless the app sets another one.
struct NumberCulture {
    std::string decimalSeparator = ".";
    std::string negativeSign = "-";

    static const NumberCulture& Current();
    static void SetCurrent(NumberCulture culture);

    // A float's general form: the shortest text of at most 7 significant
    // digits, trailing zeros dropped, no thousands separators, exponent
    // notation ("1E+07") only from 10 million up and below 0.0001. Infinities
    // and NaN are "∞", "-∞" (with the culture's sign) and "NaN".
    std::string General(float number) const;
};

} // namespace Tarvel::Utils
