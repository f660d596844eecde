#pragma once

#include <functional>

namespace engine {
class Text;
class TextLabel;
} // namespace engine

// Counts a label from one integer to another over a duration through the
// tweening library (its default ease), writing it with FormatChips on every
// update; `callback` (may be empty) runs once after the last update, which
// shows `endValue`. Returns at once. The counting stops if the label is
// destroyed. A base of the global Extension class.
class CountingLabels {
public:
    static void AnimateChips(engine::Text& label, int startValue, int endValue, float duration,
                             std::function<void()> callback = {});
    static void AnimateChips(engine::TextLabel& label, int startValue, int endValue, float duration,
                             std::function<void()> callback = {});
};
