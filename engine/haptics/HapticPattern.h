#pragma once

#include "engine/haptics/HapticKind.h"

#include <vector>

namespace engine {

// One burst of a gamepad's two rumble motors. Strengths run from 0 (off) to 1 (full).
struct HapticPulse {
    float lowFrequency = 0.0f;
    float highFrequency = 0.0f;
    int durationMilliseconds = 0;
    // Quiet time after this pulse before the next one starts.
    int gapMilliseconds = 0;
};

// What one feedback of a kind feels like: its pulses in order. Empty for None.
struct HapticPattern {
    std::vector<HapticPulse> pulses;

    // How long the whole pattern takes, gaps included (the last gap is not counted).
    int TotalMilliseconds() const;
};

// The fixed pattern for each kind: a light tick for a selection, two pulses
// for success, longer ones for warning and failure, impacts of rising
// strength, nothing for None. Unknown kinds get the empty pattern.
const HapticPattern& PatternFor(HapticKind kind);

} // namespace engine
