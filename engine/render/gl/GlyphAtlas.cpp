#include "engine/render/gl/GlyphAtlas.h"

#include "engine/ui/Font.h"

#include <stb_truetype.h>
#include <vector>

namespace engine::gl {
namespace {
constexpr int Padding = 1;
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
    Glyph glyph;
    if (width <= 0 || height <= 0 || width + Padding > Side || height + Padding > Side) {
        return glyph;
    }
    if (cursorX + width + Padding > Side) {
        cursorX = 0;
        cursorY += rowHeight + Padding;
        rowHeight = 0;
    }
    if (cursorY + height + Padding > Side) {
        Clear();
    }
    std::vector<unsigned char> bitmap(static_cast<std::size_t>(width) * height);
    stbtt_MakeCodepointBitmap(&info, bitmap.data(), width, height, width, scale, scale,
                              static_cast<int>(character));
    glBindTexture(GL_TEXTURE_2D, texture.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, cursorX, cursorY, width, height, GL_RED, GL_UNSIGNED_BYTE,
                    bitmap.data());
    const float side = static_cast<float>(Side);
    glyph.uv = {cursorX / side, cursorY / side, (cursorX + width) / side, (cursorY + height) / side};
    // stb's boxes are y down from the baseline.
    glyph.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
    glyph.size = {static_cast<float>(width), static_cast<float>(height)};
    cursorX += width + Padding;
    rowHeight = std::max(rowHeight, height);
    return glyph;
}

} // namespace engine::gl
