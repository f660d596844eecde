#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace Tarvel::General {

// Axes of a selective vector that keep the target's current value instead of
// the stored one. Bit flags in any combination; 1 is not used.
enum class ToType : std::int32_t { None = 0, ToX = 2, ToY = 4, ToZ = 8 };

constexpr ToType operator|(ToType a, ToType b) {
    return static_cast<ToType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(ToType value, ToType flag) {
    return (static_cast<std::int32_t>(value) & static_cast<std::int32_t>(flag)) != 0;
}

} // namespace Tarvel::General

namespace engine {

// Adds the JSON codec of ToType: flags are stored as their 32-bit number, or as a list of flag names.
void AddToTypeCodec();

} // namespace engine
