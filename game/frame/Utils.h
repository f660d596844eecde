#pragma once

#include "engine/core/AtomicFile.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace Tarvel::Utils {

// Whole-file text reads and writes, and a question for the interface.
class Utils {
public:
    Utils() = delete;

    // Makes `s` the whole content of the file at `path` (UTF-8, no byte-order
    // mark). The write is atomic: a crash at any moment leaves the old content
    // or the new one, never a torn or empty file.
    static engine::Result<void> SaveToDisk(std::string_view s, const std::filesystem::path& path);

    // The whole content of the file at `path` as UTF-8 text. A leading
    // byte-order mark selects the encoding (UTF-8, UTF-16 or UTF-32, either
    // byte order) and is dropped; without one the bytes are taken as UTF-8.
    // Reads only a regular file of at most `maximumBytes` and never blocks
    // (see engine::ReadWholeFile).
    static engine::Result<std::string, engine::ReadError>
    LoadFromDisk(const std::filesystem::path& path,
                 std::uintmax_t maximumBytes = std::numeric_limits<std::uintmax_t>::max());

    // Whether the current world's interface event system has a selected interface object.
    static bool IsPointerOverUIElement();

    // The decoding LoadFromDisk applies to the file's bytes. Units that are
    // not valid in the chosen encoding become U+FFFD.
    static std::string DecodeText(std::string_view bytes);
};

} // namespace Tarvel::Utils
