/*
 * Sums one frame's phase times and gives each phase its display label.
 */
#include "engine/core/FrameTimer.h"

#include <numeric>

namespace engine {

double FrameTimings::Total() const {
    return std::accumulate(seconds.begin(), seconds.end(), 0.0);
}

const char* FrameTimings::Name(FramePhase phase) {
    // Entries must stay in FramePhase's order, since the phase's value is the index; Count has no
    // entry.
    static constexpr std::array<const char*, FramePhaseCount> names{
        "input",  "fixed steps", "update",      "navigation", "animation",
        "tweens", "effects",     "late update", "render",     "end of frame"};
    return names[static_cast<std::size_t>(phase)];
}

} // namespace engine
