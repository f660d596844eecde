#pragma once

#include "engine/core/EnumNames.h"

#include <array>
#include <cstdint>
#include <utility>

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

// Designers name the kinds in assets.
template <> struct EnumNames<HapticKind> {
    static constexpr std::array<std::pair<HapticKind, const char*>, 8> names = {{
        {HapticKind::Selection, "Selection"},
        {HapticKind::Success, "Success"},
        {HapticKind::Warning, "Warning"},
        {HapticKind::Failure, "Failure"},
        {HapticKind::LightImpact, "LightImpact"},
        {HapticKind::MediumImpact, "MediumImpact"},
        {HapticKind::HeavyImpact, "HeavyImpact"},
        {HapticKind::None, "None"},
    }};
};

} // namespace engine
