/*
 * Loads TrueType files through stb_truetype and measures text with them. Load keeps each
 * successfully read font in a cache that lives until the program ends. Measuring decodes the UTF-8
 * text to code points first, then adds up their advances, with font units turned into canvas units
 * by Scale.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include <fstream>
#include <iterator>
#include <map>
#include <stb_truetype.h>
#include <string>

namespace engine {

// Defined here because destroying the unique_ptr needs the complete stbtt_fontinfo, which the
// header only declares.
Font::~Font() = default;

std::shared_ptr<const Font> Font::Load(const std::filesystem::path& file) {
    static std::map<std::string, std::shared_ptr<const Font>> cache;
    // Normalising lets "ui/../a.ttf" and "a.ttf" share an entry; a relative and an absolute path
    // to one file do not.
    const std::string key = file.lexically_normal().string();
    if (auto cached = cache.find(key); cached != cache.end()) {
        return cached->second;
    }
    std::ifstream stream(key, std::ios::binary);
    if (!stream) {
        Log::Error("cannot open the font {}", key);
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    // The parsed info points into these bytes rather than copying them, so they must stay
    // unchanged for as long as the font lives.
    font->data.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    font->info = std::make_unique<stbtt_fontinfo>();
    const int offset = stbtt_GetFontOffsetForIndex(font->data.data(), 0);
    if (font->data.empty() || offset < 0 || !stbtt_InitFont(font->info.get(), font->data.data(), offset)) {
        Log::Error("the file {} is not a TrueType font", key);
        return nullptr;
    }
    stbtt_GetFontVMetrics(font->info.get(), &font->ascent, &font->descent, &font->lineGap);
    // Reached only on success, so a file that failed is tried again on the next call.
    cache.emplace(key, font);
    return font;
}

float Font::Scale(float size) const {
    return stbtt_ScaleForMappingEmToPixels(info.get(), size);
}

float Font::Advance(char32_t character, char32_t next, float size) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(info.get(), static_cast<int>(character), &advance, &bearing);
    int kerning = 0;
    if (next != 0) {
        kerning =
            stbtt_GetCodepointKernAdvance(info.get(), static_cast<int>(character), static_cast<int>(next));
    }
    // Both are in font units: at a scale of 0.04, an advance of 600 with a kerning of -50 gives
    // 22.
    return static_cast<float>(advance + kerning) * Scale(size);
}

float Font::MeasureWidth(std::string_view text, float size) const {
    const std::u32string characters = DecodeUtf8(text);
    float width = 0.0f;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // The last character gets 0 as its neighbour and so no kerning.
        width += Advance(characters[i], i + 1 < characters.size() ? characters[i + 1] : 0, size);
    }
    return width;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    decoded.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        bool valid = length > 0 && i + length <= text.size();
        char32_t value = length == 1   ? lead
                         : length == 2 ? (lead & 0x1F)
                         : length == 3 ? (lead & 0x0F)
                                       : (lead & 0x07);
        for (int k = 1; valid && k < length; ++k) {
            const auto continuation = static_cast<unsigned char>(text[i + k]);
            valid = (continuation >> 6) == 0x2;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 41 =
            // 233, which is U+00E9.
            value = (value << 6) | (continuation & 0x3F);
        }
        decoded.push_back(valid ? value : U'\uFFFD');
        // Skipping one byte after an error lets decoding resume at the next valid lead. A text
        // ending in E2 82 gives two U+FFFD, one per byte.
        i += valid ? length : 1;
    }
    return decoded;
}

} // namespace engine
