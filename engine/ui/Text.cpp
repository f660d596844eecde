/*
 * Describes the label's editable fields and converts them into the settings used for text layout.
 */
#include "engine/ui/Text.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

void Text::Describe(TypeBuilder<Text>& type) {
    type.Field("fontSize", &Text::fontSize).Minimum(1.0);
    type.Field("alignment", &Text::alignment);
    type.Field("lineSpacing", &Text::lineSpacing).Minimum(0.0);
    type.Field("wrap", &Text::wrap);
}

TextSettings Text::Settings() const {
    static constexpr HorizontalAlignment columns[] = {HorizontalAlignment::Left, HorizontalAlignment::Center,
                                                      HorizontalAlignment::Right};
    static constexpr VerticalAlignment rows[] = {VerticalAlignment::Top, VerticalAlignment::Middle,
                                                 VerticalAlignment::Bottom};
    // Relies on TextAnchor listing three columns per row, top row first. MiddleRight is 5: 5 % 3 =
    // 2 picks Right and 5 / 3 = 1 picks Middle.
    const auto index = static_cast<int>(alignment);
    return {RenderedFontSize(), lineSpacing, wrap, columns[index % 3], rows[index / 3]};
}

} // namespace engine
