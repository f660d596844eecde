/*
 * Gives access to a world's screen, keeps its size at 1 pixel or more, and turns option text into
 * a safe area.
 */
#include "engine/core/Screen.h"

#include "engine/core/FloatChars.h"
#include "engine/core/World.h"

#include <charconv>
#include <string>

namespace engine {

Screen& Screen::Of(World& world) {
    return world.GetScreen();
}

Screen& Screen::Current() {
    return World::Current().GetScreen();
}

void Screen::SetSize(int widthPixels, int heightPixels) {
    width = std::max(widthPixels, 1);
    height = std::max(heightPixels, 1);
}

Rect Screen::SafeArea() const {
    // Built from the current size on each call, so while no safe area is set the result follows
    // every resize.
    return safeArea.value_or(Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)});
}

std::optional<Rect> Screen::ParseSafeArea(std::string_view text) {
    float values[4];
    const char* cursor = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (cursor == end || *cursor != ',') {
                return std::nullopt;
            }
            ++cursor;
        }
        // Each number is read from where the last one stopped, so "0,40,1080,1800" fills the four
        // values in order.
        const auto [next, error] = FloatFromChars(cursor, end, values[i]);
        if (error != std::errc{}) {
            return std::nullopt;
        }
        cursor = next;
    }
    // Text left over after the fourth number, as in "0,0,10,10,5", also gives an empty result.
    if (cursor != end || values[2] <= 0.0f || values[3] <= 0.0f) {
        return std::nullopt;
    }
    return Rect{values[0], values[1], values[2], values[3]};
}

} // namespace engine
