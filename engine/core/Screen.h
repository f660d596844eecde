#pragma once

#include "engine/core/Rect.h"

#include <optional>
#include <string_view>

namespace engine {

class World;

// The screen the interface is laid out on: its size in pixels and the safe
// area (the part not covered by a phone's cut-outs and rounded corners), in
// pixels from the bottom-left corner. Each world has one; headless worlds
// start at 1080 x 1920 with the whole screen safe, and the platform layer
// sets the window's size.
class Screen {
public:
    static Screen& Of(World& world);
    // The screen of World::Current().
    static Screen& Current();

    int Width() const { return width; }
    int Height() const { return height; }
    Vector2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    // Sizes below 1 pixel are taken as 1.
    void SetSize(int widthPixels, int heightPixels);

    // The safe area set with SetSafeArea, or the whole screen.
    Rect SafeArea() const;
    void SetSafeArea(const Rect& pixels) { safeArea = pixels; }

    // Reads "x,y,w,h" (pixels; width and height above 0), as given to the
    // app's --safe-area option. Empty when the text is not of that form.
    static std::optional<Rect> ParseSafeArea(std::string_view text);

private:
    int width = 1080;
    int height = 1920;
    std::optional<Rect> safeArea;
};

} // namespace engine
