#pragma once

#include "engine/core/Rect.h"

#include <string>
#include <vector>

namespace engine {

class World;

// A text the interface shows, with where it is on the screen.
struct ShownText {
    std::string text;
    // In screen pixels, (0, 0) at the bottom-left, as drawn (the elements' scales applied).
    Rect screenRect;
};

// The texts a player can see now, bottom canvas first and in drawing order:
// labels on active objects whose text is not empty, whose colour is not fully
// transparent and whose rectangle has not been scaled away. What covers a
// text is not considered. For tools that drive the game from outside (the
// browser test taps a button by its label).
std::vector<ShownText> ShownTexts(World& world);

} // namespace engine
