#pragma once

#include "engine/core/Math.h"
#include "engine/render/gl/GlObjects.h"

#include <map>
#include <tuple>

namespace engine {
class Font;
}

namespace engine::gl {

// A rasterised glyph: where it sits in the atlas and how it is placed
// relative to the pen on the baseline, in pixels (y up).
struct Glyph {
    Vector4 uv{0.0f};     // u0, v0 (top-left) and u1, v1 (bottom-right)
    Vector2 offset{0.0f}; // from the pen to the bitmap's bottom-left corner
    Vector2 size{0.0f};   // bitmap size; zero for blank glyphs such as spaces
};

// Glyphs rasterised on first use with stb_truetype at whole pixel sizes,
// packed in rows into one single-channel texture, a margin of empty pixels apart. When the texture is full
// it starts over (the glyphs of the current frame are then rasterised again).
class GlyphAtlas {
public:
    GlyphAtlas();

    // The glyph of `character` of `font` at `pixelSize` (the em size in pixels).
    const Glyph& Get(const Font& font, char32_t character, int pixelSize);
    const Texture& GetTexture() const { return texture; }
    static constexpr int Side = 1024;
    // Empty pixels kept around every glyph of `pixelSize`, so that an outline
    // sampling up to this far beyond a glyph never reaches its neighbours.
    static int Margin(int pixelSize);

private:
    Glyph Rasterise(const Font& font, char32_t character, int pixelSize);
    void Clear();

    Texture texture;
    std::map<std::tuple<const Font*, char32_t, int>, Glyph> glyphs;
    int cursorX = 0;
    int cursorY = 0;
    int rowHeight = 0;
};

} // namespace engine::gl
