#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/haptics/HapticKind.h"

#include <array>
#include <cstdint>
#include <utility>

// The kinds of haptic feedback the game asks for. The values go to the
// haptics device unchanged.
enum class HapticType : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};

// The device's kind of the same value.
constexpr engine::HapticKind ToHapticKind(HapticType type) {
    return static_cast<engine::HapticKind>(type);
}
static_assert(ToHapticKind(HapticType::Selection) == engine::HapticKind::Selection &&
                  ToHapticKind(HapticType::HeavyImpact) == engine::HapticKind::HeavyImpact &&
                  ToHapticKind(HapticType::None) == engine::HapticKind::None,
              "the game's kinds must keep the device's values");

template <> struct engine::EnumNames<HapticType> {
    static constexpr std::array<std::pair<HapticType, const char*>, 8> names = {{
        {HapticType::Selection, "Selection"},
        {HapticType::Success, "Success"},
        {HapticType::Warning, "Warning"},
        {HapticType::Failure, "Failure"},
        {HapticType::LightImpact, "LightImpact"},
        {HapticType::MediumImpact, "MediumImpact"},
        {HapticType::HeavyImpact, "HeavyImpact"},
        {HapticType::None, "None"},
    }};
};
