#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// An image file decoded to width x height pixels of 8-bit RGBA, rows from the top.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Decodes the PNG (or other format stb_image reads) at `file`. Returns
// nothing, after logging an error naming the file and why, when it cannot.
std::optional<DecodedImage> DecodeImageFile(const std::filesystem::path& file);

} // namespace engine
