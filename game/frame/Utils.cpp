/*
 * Reads and writes whole text files and converts what it reads to UTF-8. LoadFromDisk hands the
 * raw bytes to DecodeText, which looks at the leading byte-order mark and picks one decoder. The
 * UTF-16 and UTF-32 decoders build numbers from bytes with Unit and send each one through
 * AppendUtf8, where invalid code points are replaced.
 */
#include "game/frame/Utils.h"

#include "engine/ui/EventSystem.h"

#include <cstdint>

namespace Tarvel::Utils {
namespace {

constexpr char32_t Replacement = 0xFFFD;

void AppendUtf8(std::string& text, char32_t point) {
    // Surrogates and values above the Unicode limit are replaced here, so the decoders can pass on
    // raw units unchecked.
    if (point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        point = Replacement;
    }
    if (point < 0x80) {
        text += static_cast<char>(point);
    } else if (point < 0x800) {
        text += static_cast<char>(0xC0 | (point >> 6));
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
        text += static_cast<char>(0xE0 | (point >> 12));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (point >> 18));
        text += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// The caller must make sure that `at + width` lies within `bytes`. Little-endian input is read
// from its last byte back: AC 20 gives 0x20AC.
std::uint32_t Unit(std::string_view bytes, std::size_t at, std::size_t width, bool bigEndian) {
    std::uint32_t unit = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[at + (bigEndian ? i : width - 1 - i)]);
        unit = (unit << 8) | byte;
    }
    return unit;
}

std::string FromUtf16(std::string_view bytes, bool bigEndian) {
    std::string text;
    std::size_t at = 0;
    for (; at + 2 <= bytes.size(); at += 2) {
        const std::uint32_t unit = Unit(bytes, at, 2, bigEndian);
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        if (high && at + 4 <= bytes.size()) {
            const std::uint32_t low = Unit(bytes, at + 2, 2, bigEndian);
            // A second unit that is no low surrogate is not consumed; the next turn decodes it by
            // itself.
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
                AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                at += 2;
                continue;
            }
        }
        // A lone surrogate becomes the replacement character through AppendUtf8.
        AppendUtf8(text, unit);
    }
    if (at < bytes.size()) {
        AppendUtf8(text, Replacement);
    }
    return text;
}

std::string FromUtf32(std::string_view bytes, bool bigEndian) {
    std::string text;
    std::size_t at = 0;
    for (; at + 4 <= bytes.size(); at += 4) {
        AppendUtf8(text, Unit(bytes, at, 4, bigEndian));
    }
    // One to three leftover bytes become a single replacement character.
    if (at < bytes.size()) {
        AppendUtf8(text, Replacement);
    }
    return text;
}

} // namespace

engine::Result<void> Utils::SaveToDisk(std::string_view s, const std::filesystem::path& path) {
    return engine::WriteFileAtomically(path, s);
}

engine::Result<std::string, engine::ReadError> Utils::LoadFromDisk(const std::filesystem::path& path,
                                                                   std::uintmax_t maximumBytes) {
    engine::Result<std::string, engine::ReadError> read = engine::ReadWholeFile(path, maximumBytes);
    if (!read) {
        return read;
    }
    // `maximumBytes` limits the bytes in the file, not this result: a two-byte UTF-16 unit can
    // grow to three bytes of UTF-8.
    return DecodeText(*read);
}

std::string Utils::DecodeText(std::string_view bytes) {
    // The UTF-32 marks come first: the little-endian one begins with the UTF-16 one.
    if (bytes.starts_with(std::string_view("\xFF\xFE\x00\x00", 4))) {
        return FromUtf32(bytes.substr(4), false);
    }
    // The length is spelled out because the mark begins with zero bytes: a view of the bare
    // literal would be empty and match every text.
    if (bytes.starts_with(std::string_view("\x00\x00\xFE\xFF", 4))) {
        return FromUtf32(bytes.substr(4), true);
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        return std::string(bytes.substr(3));
    }
    if (bytes.starts_with("\xFF\xFE")) {
        return FromUtf16(bytes.substr(2), false);
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return FromUtf16(bytes.substr(2), true);
    }
    return std::string(bytes);
}

bool Utils::IsPointerOverUIElement() {
    return engine::EventSystem::Current().SelectedObject() != nullptr;
}

} // namespace Tarvel::Utils
