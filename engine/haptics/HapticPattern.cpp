#include "engine/haptics/HapticPattern.h"

#include <array>

namespace engine {

int HapticPattern::TotalMilliseconds() const {
    int total = 0;
    for (std::size_t i = 0; i < pulses.size(); ++i) {
        total += pulses[i].durationMilliseconds + (i + 1 < pulses.size() ? pulses[i].gapMilliseconds : 0);
    }
    return total;
}

const HapticPattern& PatternFor(HapticKind kind) {
    // Selection and impacts stay under 60 ms so rapid repeats (a magnet taking
    // a crowd) stay distinct; warning and failure are long enough to notice
    // mid-action. Impacts lean on the heavy low-frequency motor as they grow.
    static const std::array<HapticPattern, 8> patterns = {{
        {{{0.0f, 0.35f, 20, 0}}},
        {{{0.3f, 0.6f, 50, 70}, {0.45f, 0.8f, 70, 0}}},
        {{{0.55f, 0.35f, 180, 0}}},
        {{{0.8f, 0.5f, 120, 80}, {0.8f, 0.5f, 220, 0}}},
        {{{0.15f, 0.3f, 30, 0}}},
        {{{0.45f, 0.5f, 40, 0}}},
        {{{0.9f, 0.7f, 55, 0}}},
        {},
    }};
    static const HapticPattern empty;
    const auto index = static_cast<std::size_t>(kind);
    return index < patterns.size() ? patterns[index] : empty;
}

const char* HapticKindName(HapticKind kind) {
    for (const auto& [candidate, name] : EnumNames<HapticKind>::names) {
        if (candidate == kind) {
            return name;
        }
    }
    return "Unknown";
}

} // namespace engine
