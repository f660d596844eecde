#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The engine's string-to-hash function for animator parameters and state
// names: 32-bit FNV-1a, the same on every platform and run.
constexpr std::int32_t StringToHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (char c : text) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

} // namespace engine
