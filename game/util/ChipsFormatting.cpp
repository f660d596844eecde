#include "game/util/ChipsFormatting.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextLabel.h"
#include "game/util/NumberCulture.h"

#include <cmath>

const std::map<int, std::string>& ChipsFormatting::abbrevations() {
    static const std::map<int, std::string> table{{1000, "K"}, {1000000, "M"}, {1000000000, "B"}};
    return table;
}

std::string ChipsFormatting::ChipsText(float number) {
    const Tarvel::Utils::NumberCulture& culture = Tarvel::Utils::NumberCulture::Current();
    if (!std::isfinite(number)) {
        return culture.General(number);
    }
    // The steps below suit a magnitude only: a remainder with a sign would put one in the digits.
    if (number < 0.0f) {
        return culture.negativeSign + ChipsText(-number);
    }
    const auto& table = abbrevations();
    for (auto entry = table.rbegin(); entry != table.rend(); ++entry) {
        const float key = static_cast<float>(entry->first);
        if (std::fabs(number) < key) {
            continue;
        }
        const float rem = std::fmod(number, key);
        const float whole = (number - rem) / key;
        const float step = static_cast<float>(entry->first / 100);
        const float frac = std::floor(rem / step);
        const std::string fracText = frac < 10.0f ? "0" + culture.General(frac) : culture.General(frac);
        // The point between the digits is always "."; only the general forms follow the culture.
        return culture.General(whole) + "." + fracText + entry->second;
    }
    return culture.General(number);
}

void ChipsFormatting::FormatChips(engine::Text& label, float number) {
    label.SetText(ChipsText(number));
}

void ChipsFormatting::FormatChips(engine::TextLabel& label, float number) {
    label.SetText(ChipsText(number));
}
