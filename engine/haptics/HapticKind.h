#pragma once

#include <cstdint>

namespace engine {

// The kinds of haptic feedback a device can play. The values are part of the
// contract: the game passes its own kinds through unchanged.
enum class HapticKind : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};

// The kind's name ("MediumImpact"); "Unknown" for a value outside the list.
const char* HapticKindName(HapticKind kind);

} // namespace engine
