/*
 * Turns the text of a safe-area option into a rectangle that fits the screen, in three stages:
 * Check validates the text, Parse converts it, and OnScreen cuts the result once the screen size
 * is known. Check and Parse share one parser, which is why Parse can dereference its result
 * without a test after Check has passed.
 */
#include "apps/lodestone/SafeAreaOption.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

#include <algorithm>
#include <cmath>

namespace lodestone {

std::string SafeAreaOption::Check(const std::string& text) {
    const std::optional<engine::Rect> area = engine::Screen::ParseSafeArea(text);
    // The test of `area` stands first because the fields can't be read when parsing gave nothing.
    const bool finite = area && std::isfinite(area->x) && std::isfinite(area->y) &&
                        std::isfinite(area->width) && std::isfinite(area->height);
    // NaN passes a "w above 0" test written the obvious way, hence the explicit checks.
    if (!finite || !(area->width > 0.0f) || !(area->height > 0.0f)) {
        return "expected x,y,w,h: four finite numbers of pixels with w and h above 0, found \"" + text + "\"";
    }
    return {};
}

engine::Rect SafeAreaOption::Parse(const std::string& text) {
    return *engine::Screen::ParseSafeArea(text);
}

engine::Rect SafeAreaOption::OnScreen(const engine::Rect& area, int width, int height) {
    const float screenWidth = static_cast<float>(width);
    const float screenHeight = static_cast<float>(height);
    const engine::Rect screen{0.0f, 0.0f, screenWidth, screenHeight};
    // Edges are clamped rather than sizes, so a part cut off on the left also shortens the width:
    // x -10 and width 100 on a 540 wide screen give left 0, right 90, width 90.
    const float left = std::clamp(area.x, 0.0f, screenWidth);
    const float bottom = std::clamp(area.y, 0.0f, screenHeight);
    const float right = std::clamp(area.x + area.width, 0.0f, screenWidth);
    const float top = std::clamp(area.y + area.height, 0.0f, screenHeight);
    // An area past one side has both edges clamped to the same value: x 600 and width 50 on 540
    // give 540 twice.
    if (right <= left || top <= bottom) {
        engine::Log::Warning(
            "--safe-area {},{},{},{} lies wholly outside the {}x{} screen; using the whole screen", area.x,
            area.y, area.width, area.height, width, height);
        return screen;
    }
    const engine::Rect cut{left, bottom, right - left, top - bottom};
    if (!(cut == area)) {
        engine::Log::Warning("--safe-area {},{},{},{} reaches past the {}x{} screen; using {},{},{},{}",
                             area.x, area.y, area.width, area.height, width, height, cut.x, cut.y, cut.width,
                             cut.height);
    }
    return cut;
}

} // namespace lodestone
