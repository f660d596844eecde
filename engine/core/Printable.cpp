/*
 * Copies text byte by byte, replacing control bytes with visible escapes, so one such byte becomes
 * two or four characters.
 */
#include "engine/core/Printable.h"

#include <fmt/format.h>

namespace engine {

std::string Printable(std::string_view text) {
    std::string printable;
    printable.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would compare as negative and be escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            printable += c;
        } else if (c == '\n') {
            printable += "\\n";
        } else if (c == '\t') {
            printable += "\\t";
        } else if (c == '\r') {
            printable += "\\r";
        } else {
            printable += fmt::format("\\x{:02x}", byte);
        }
    }
    return printable;
}

} // namespace engine
