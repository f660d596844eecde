/*
 * Turns characters into coverage bitmaps in a shared texture and remembers where each one went. A
 * lookup that misses rasterises the glyph and places it in the current row, opening a new row when
 * the width runs out and wiping everything when the height does. The cursor, the row height, the
 * map and the texture describe one packing, so they are reset together.
 */
#include "engine/render/gl/GlyphAtlas.h"

#include "engine/ui/Font.h"

#include <stb_truetype.h>
#include <vector>

namespace engine::gl {
// Integer division: 32 pixels give 32 / 16 + 2 = 4, and sizes below 16 give 2.
int GlyphAtlas::Margin(int pixelSize) {
    // A sixteenth of the em (about half a regular stem) plus a pixel for the filtering.
    return pixelSize / 16 + 2;
}

GlyphAtlas::GlyphAtlas() : texture(MakeTexture()) {
    glBindTexture(GL_TEXTURE_2D, texture.Get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Side, Side, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Clear();
}

void GlyphAtlas::Clear() {
    glyphs.clear();
    cursorX = cursorY = rowHeight = 0;
    // Fresh texture contents, so that no stale glyph bleeds through the padding.
    const std::vector<unsigned char> zeros(static_cast<std::size_t>(Side) * Side, 0);
    glBindTexture(GL_TEXTURE_2D, texture.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, Side, Side, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
}

// The reference lasts until a later miss clears the atlas, which also leaves texture coordinates
// copied earlier pointing at wiped or reused space. Blank glyphs are cached too, so they are
// measured only once.
const Glyph& GlyphAtlas::Get(const Font& font, char32_t character, int pixelSize) {
    const auto key = std::make_tuple(&font, character, pixelSize);
    if (const auto found = glyphs.find(key); found != glyphs.end()) {
        return found->second;
    }
    return glyphs.emplace(key, Rasterise(font, character, pixelSize)).first->second;
}

Glyph GlyphAtlas::Rasterise(const Font& font, char32_t character, int pixelSize) {
    const stbtt_fontinfo& info = font.Info();
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetCodepointBitmapBox(&info, static_cast<int>(character), scale, scale, &x0, &y0, &x1, &y1);
    const int width = x1 - x0;
    const int height = y1 - y0;
    const int margin = Margin(pixelSize);
    const int cellWidth = width + 2 * margin;
    const int cellHeight = height + 2 * margin;
    Glyph glyph;
    // Blank glyphs, and those too big for an empty atlas, keep size zero and take no space.
    if (width <= 0 || height <= 0 || cellWidth > Side || cellHeight > Side) {
        return glyph;
    }
    // At cursorX 1000 a cell 30 wide would end at 1030, past 1024, so it starts a row below the
    // tallest cell of this one.
    if (cursorX + cellWidth > Side) {
        cursorX = 0;
        cursorY += rowHeight;
        rowHeight = 0;
    }
    // Clearing puts the cursor back at the origin, where the cell is known to fit. It must come
    // before the upload, which it would erase.
    if (cursorY + cellHeight > Side) {
        Clear();
    }
    std::vector<unsigned char> bitmap(static_cast<std::size_t>(width) * height);
    stbtt_MakeCodepointBitmap(&info, bitmap.data(), width, height, width, scale, scale,
                              static_cast<int>(character));
    const int left = cursorX + margin;
    const int top = cursorY + margin;
    glBindTexture(GL_TEXTURE_2D, texture.Get());
    // Bitmap rows are tightly packed; under GL's default alignment of 4, a glyph 5 wide would be
    // read 8 bytes per row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, left, top, width, height, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
    const float side = static_cast<float>(Side);
    // The coordinates cover the bitmap without its margin. For the offset, a box with y1 = 5
    // reaches 5 pixels below the baseline, so its bottom lies at -5 with y up.
    glyph.uv = {left / side, top / side, (left + width) / side, (top + height) / side};
    // stb's boxes are y down from the baseline.
    glyph.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
    glyph.size = {static_cast<float>(width), static_cast<float>(height)};
    cursorX += cellWidth;
    rowHeight = std::max(rowHeight, cellHeight);
    return glyph;
}

} // namespace engine::gl
