#include "game/util/CollectionHelpers.h"

#include "engine/core/Assert.h"

namespace Tarvel::Utils {

int CollectionHelpers::RandomIndex(int start, int end, std::span<const int> exclude) {
    std::vector<int> candidates;
    // A wide loop counter, so that end == INT_MAX still ends.
    for (long long value = start; value <= end; ++value) {
        candidates.push_back(static_cast<int>(value));
    }
    for (const int excluded : exclude) {
        if (excluded < start || excluded > end) {
            continue;
        }
        if (auto found = std::ranges::find(candidates, excluded); found != candidates.end()) {
            candidates.erase(found);
        }
    }
    // Drawn before the check, so that the number of draws is one whatever the outcome.
    const int drawn = engine::Random::Range(0, static_cast<int>(candidates.size()));
    if (candidates.empty()) {
        ENGINE_ASSERT(false,
                      fmt::format("RandomIndex({}, {}): every candidate is excluded or the range is empty",
                                  start, end));
        return start;
    }
    return candidates[static_cast<std::size_t>(drawn)];
}

float CollectionHelpers::Remap(float value, float from1, float to1, float from2, float to2) {
    const float fraction = (value - from1) / (to1 - from1);
    return fraction * (to2 - from2) + from2;
}

} // namespace Tarvel::Utils
