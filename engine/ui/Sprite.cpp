/*
 * Loads sprites through one map shared by the whole program, which keeps every loaded sprite alive
 * until exit.
 */
#include "engine/ui/Sprite.h"

#include "engine/assets/DecodedImage.h"

#include <map>

namespace engine {

Sprite::Sprite(int width, int height, std::vector<std::uint8_t> rgba)
    : width(width), height(height), rgba(std::move(rgba)) {}

std::shared_ptr<const Sprite> Sprite::Load(const std::filesystem::path& file) {
    static std::map<std::string, std::shared_ptr<const Sprite>> cache;
    // Normalising makes "ui/../a.png" and "a.png" share one entry.
    const std::string key = file.lexically_normal().string();
    if (auto cached = cache.find(key); cached != cache.end()) {
        return cached->second;
    }
    std::optional<DecodedImage> image = DecodeImageFile(key);
    // Failures are not cached, so a later call tries the file again.
    if (!image) {
        return nullptr;
    }
    auto sprite = std::make_shared<const Sprite>(image->width, image->height, std::move(image->rgba));
    cache.emplace(key, sprite);
    return sprite;
}

} // namespace engine
