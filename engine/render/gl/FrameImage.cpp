/*
 * Moves RGBA images between the GL framebuffer, memory and PNG files. Pixels read back from GL are
 * put top row first at once, which is the row order the PNG encoder and decoder use, so no later
 * step flips them. Writing encodes the whole image in memory before the disk is touched, then
 * hands the bytes to an atomic file write.
 */
#include "engine/render/gl/FrameImage.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/render/gl/GlApi.h"

#include <cstring>
#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

namespace engine::gl {

FrameImage FrameImage::ReadFramebuffer(int width, int height) {
    FrameImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    // Alignment 1 makes GL pack rows without padding, as the buffer's size assumes: under an
    // alignment of 8, a 3-pixel row would take 16 bytes rather than 12 and the read would overrun.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows run from the bottom.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows in pairs from the outside in: with 5 rows, 0 and 4 then 1 and 3 trade places and
    // row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* top = image.rgba.data() + row * y;
        std::uint8_t* bottom = image.rgba.data() + row * (height - 1 - y);
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return image;
}

void FrameImage::MakeOpaque() {
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
}

Result<void> FrameImage::WritePng(const std::filesystem::path& file) const {
    if (width <= 0 || height <= 0) {
        return Error{fmt::format("{}: the image is empty", file.string())};
    }
    std::string encoded;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &encoded, width, height, 4, rgba.data(), width * 4) == 0) {
        return Error{fmt::format("{}: the image cannot be encoded as PNG", file.string())};
    }
    // The PNG appears whole or not at all (a full disk leaves no empty or cut
    // file), and the rename replaces a link or other non-file at the name
    // itself: screenshots land in the data directory and are never written
    // through a link out of it.
    std::error_code ignored;
    // Taken before the write, because afterwards the name holds a regular file. symlink_status
    // looks at a link itself, not at its target.
    const std::filesystem::file_status found = std::filesystem::symlink_status(file, ignored);
    if (Result<void> written = WriteFileAtomically(file, encoded); !written) {
        return written;
    }
    if (std::filesystem::exists(found) && !std::filesystem::is_regular_file(found)) {
        Log::Warning("{} was {}; replaced it with a file of its own and left what it pointed to untouched",
                     file.string(),
                     std::filesystem::is_symlink(found) ? "a symbolic link" : "not a regular file");
    }
    return {};
}

std::optional<FrameImage> FrameImage::ReadPng(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The 4 makes stb expand the pixels to RGBA. `channels` receives the file's own count, so it
    // must not size the copy below.
    stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        return std::nullopt;
    }
    FrameImage image{
        width, height,
        std::vector<std::uint8_t>(pixels, pixels + static_cast<std::size_t>(width) * height * 4)};
    stbi_image_free(pixels);
    return image;
}

} // namespace engine::gl
