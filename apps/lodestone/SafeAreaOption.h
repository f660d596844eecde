#pragma once

#include "engine/core/Rect.h"

#include <optional>
#include <string>

namespace lodestone {

// The --safe-area option: "x,y,w,h" in pixels from the bottom-left corner.
class SafeAreaOption {
public:
    // Why `text` is not a safe area (four finite numbers, w and h above 0);
    // empty when it is one. Shaped as CLI11 validators report.
    static std::string Check(const std::string& text);
    // The area as given (Check must have passed).
    static engine::Rect Parse(const std::string& text);
    // `area` cut to a screen of `width` x `height` pixels. An area that
    // reaches past the screen is cut with a warning; one with nothing on the
    // screen gives the whole screen, with a warning.
    static engine::Rect OnScreen(const engine::Rect& area, int width, int height);
};

} // namespace lodestone
