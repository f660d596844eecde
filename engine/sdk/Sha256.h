#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::sdk {

// SHA-256 of a byte string (FIPS 180-4), for fingerprints of secrets.
std::array<std::uint8_t, 32> Sha256(std::string_view bytes);
// The same digest as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view bytes);

} // namespace engine::sdk
