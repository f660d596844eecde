/*
 * Loads an image file through stb_image and copies its pixels into a DecodedImage that owns them.
 */
#include "engine/assets/DecodedImage.h"

#include "engine/core/Log.h"

#include <stb_image.h>

namespace engine {

std::optional<DecodedImage> DecodeImageFile(const std::filesystem::path& file) {
    DecodedImage image;
    int channels = 0;
    stbi_uc* pixels = stbi_load(file.string().c_str(), &image.width, &image.height, &channels, 4);
    if (pixels == nullptr) {
        Log::Error("cannot read the image {}: {}", file.string(), stbi_failure_reason());
        return std::nullopt;
    }
    // The load asked for four channels whatever the file holds, so a 2 by 3 image gives 24 bytes.
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height * 4);
    stbi_image_free(pixels);
    return image;
}

} // namespace engine
