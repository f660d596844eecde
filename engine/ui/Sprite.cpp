#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"

#include <map>
#include <stb_image.h>

namespace engine {

Sprite::Sprite(int width, int height, std::vector<std::uint8_t> rgba)
    : width(width), height(height), rgba(std::move(rgba)) {}

std::shared_ptr<const Sprite> Sprite::Load(const std::filesystem::path& file) {
    static std::map<std::string, std::shared_ptr<const Sprite>> cache;
    const std::string key = file.lexically_normal().string();
    if (auto cached = cache.find(key); cached != cache.end()) {
        return cached->second;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(key.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        Log::Error("cannot read the image {}: {}", key, stbi_failure_reason());
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    auto sprite = std::make_shared<const Sprite>(width, height, std::move(rgba));
    cache.emplace(key, sprite);
    return sprite;
}

} // namespace engine
