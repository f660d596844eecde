/*
 * Tweens a shared integer and writes its current value into a label on each update. Both overloads
 * forward to one template, so the two label types count alike.
 */
#include "game/util/CountingLabels.h"

#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel.h"
#include "game/util/ChipsFormatting.h"

#include <memory>

namespace {

template <typename Label>
void Count(Label& label, int startValue, int endValue, float duration, std::function<void()> callback) {
    // The counting state belongs to the tween's callbacks.
    auto current = std::make_shared<int>(startValue);
    // The tween runs on after this call returns, so its update callback tests a Ref instead of
    // using the reference parameter.
    engine::Ref<Label> target(label);
    engine::Tweens::To([current] { return *current; }, [current](const int& value) { *current = value; },
                       endValue, duration)
        .SetTarget(label)
        .OnUpdate([current, target] {
            if (target) {
                // A float holds every integer only up to 16777216; 16777217 becomes 16777216 here.
                ChipsFormatting::FormatChips(*target, static_cast<float>(*current));
            }
        })
        .OnComplete([callback = std::move(callback)] {
            // Calling an empty std::function throws, and the default callback is empty.
            if (callback) {
                callback();
            }
        });
}

} // namespace

void CountingLabels::AnimateChips(engine::Text& label, int startValue, int endValue, float duration,
                                  std::function<void()> callback) {
    Count(label, startValue, endValue, duration, std::move(callback));
}

void CountingLabels::AnimateChips(engine::TextLabel& label, int startValue, int endValue, float duration,
                                  std::function<void()> callback) {
    Count(label, startValue, endValue, duration, std::move(callback));
}
