#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::gl {

// 8-bit RGBA pixels, rows from the top (as PNG files hold them).
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    std::uint8_t* At(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }

    // The bound framebuffer's pixels from (0, 0) to (width, height).
    static FrameImage ReadFramebuffer(int width, int height);

    // Sets every alpha to 255 (a screenshot of an opaque window).
    void MakeOpaque();

    // Writes a PNG into a regular file of its own at `file`, atomically (see
    // WriteFileAtomically: a failed write leaves what was there); a link or
    // other non-file there is replaced, with a warning, never written
    // through. The error names the file.
    Result<void> WritePng(const std::filesystem::path& file) const;
    // Reads a PNG as RGBA; none when the file is missing or not an image.
    static std::optional<FrameImage> ReadPng(const std::filesystem::path& file);
};

} // namespace engine::gl
