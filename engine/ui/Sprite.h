#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A decoded PNG image: width x height pixels of 8-bit RGBA, rows from the
// top. Sprites are immutable and shared: each file is decoded once.
class Sprite {
public:
    Sprite(int width, int height, std::vector<std::uint8_t> rgba);

    // The sprite in `file`, decoded on first use. Returns nullptr (and logs an
    // error naming the file) when the file is missing or not an image.
    static std::shared_ptr<const Sprite> Load(const std::filesystem::path& file);

    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<std::uint8_t>& Pixels() const { return rgba; }
    // The alpha of pixel (x, y), x from the left and y from the top.
    std::uint8_t AlphaAt(int x, int y) const {
        return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
    }

private:
    int width;
    int height;
    std::vector<std::uint8_t> rgba;
};

} // namespace engine
