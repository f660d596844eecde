#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct stbtt_fontinfo;

namespace engine {

// A TrueType font's metrics, for laying text out without a window. Sizes are
// em sizes in canvas units: a font size of 40 maps the font's em square onto
// 40 units. Fonts are immutable and shared: each file is read once.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The font in `file`, read on first use. Returns nullptr (and logs an
    // error naming the file) when it is missing or not a TrueType font.
    static std::shared_ptr<const Font> Load(const std::filesystem::path& file);

    // Above the baseline (positive) and below it (negative), at `size`.
    float Ascent(float size) const { return ascent * Scale(size); }
    float Descent(float size) const { return descent * Scale(size); }
    // Baseline to baseline.
    float LineHeight(float size) const { return (ascent - descent + lineGap) * Scale(size); }
    // The horizontal advance of `text` (UTF-8) on one line, kerning included.
    float MeasureWidth(std::string_view text, float size) const;
    // The advance of one character followed by `next` (0 for none).
    float Advance(char32_t character, char32_t next, float size) const;

    // The TrueType data and parsed tables, for the renderer's rasteriser.
    const stbtt_fontinfo& Info() const { return *info; }

private:
    Font() = default;
    float Scale(float size) const;

    std::vector<unsigned char> data;
    std::unique_ptr<stbtt_fontinfo> info;
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

} // namespace engine
