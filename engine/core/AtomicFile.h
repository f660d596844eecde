#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

namespace engine {

// Writes `contents` so that a crash at any moment leaves either the old file
// or the complete new one: the text goes to a temporary file in the same
// directory, is flushed and synced, then renamed over `path` (and the
// directory synced). The error names the file and the step that failed.
Result<void> WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

// How many WriteFileAtomically calls in this process have replaced their file
// so far. The browser build copies the data directory into the page's storage
// whenever the count has moved since its last copy.
std::uint64_t CompletedFileWrites();

// Removes the temporary files that writes to `path` interrupted by a crash
// left beside it (the names WriteFileAtomically gives them). Call before the
// first write of a run; errors are ignored.
void RemoveAbandonedTemporaries(const std::filesystem::path& path);

// Why a file could not be read.
struct ReadError {
    // "cannot read <file>: <cause>".
    std::string message;
    // The cause without the file's name ("it is a FIFO", ...).
    std::string cause;
    // Whether what is at the path can never be read as it is (not a regular
    // file, or larger than the limit), rather than a file that could not be
    // read this time (permissions, I/O) and may well be fine.
    bool unusable = false;
};

// Reads a whole regular file (symbolic links followed) as bytes, at most
// `maximumBytes` of them. Never blocks and never reads without bound: a FIFO,
// a device or anything else that is not a regular file is an unusable error
// without being opened, and so is a file that holds more than the limit.
// An absent or unreadable file is an error.
Result<std::string, ReadError>
ReadWholeFile(const std::filesystem::path& path,
              std::uintmax_t maximumBytes = std::numeric_limits<std::uintmax_t>::max());

} // namespace engine
