#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Why a file could not be written or read: a sentence naming the file and the cause.
struct FileError {
    std::string message;
};

// Writes `contents` so that a crash at any moment leaves either the old file
// or the complete new one: the text goes to a temporary file in the same
// directory, is flushed and synced, then renamed over `path` (and the
// directory synced). Returns the error instead of throwing.
[[nodiscard]] std::optional<FileError> WriteFileAtomically(const std::filesystem::path& path,
                                                           std::string_view contents);

// How many WriteFileAtomically calls in this process have replaced their file
// so far. The browser build copies the data directory into the page's storage
// whenever the count has moved since its last copy.
std::uint64_t CompletedFileWrites();

// Removes the temporary files that writes to `path` interrupted by a crash
// left beside it (the names WriteFileAtomically gives them). Call before the
// first write of a run; errors are ignored.
void RemoveAbandonedTemporaries(const std::filesystem::path& path);

struct ReadResult {
    std::optional<std::string> contents;
    std::optional<FileError> error;
    // With an error: its cause without the file's name ("it is a FIFO", ...).
    std::string cause;
    // With an error: whether what is at the path can never be read as it is
    // (not a regular file, or larger than the limit), rather than a file that
    // could not be read this time (permissions, I/O) and may well be fine.
    bool unusable = false;
};

// Reads a whole regular file (symbolic links followed) as bytes, at most
// `maximumBytes` of them. Never blocks and never reads without bound: a FIFO,
// a device or anything else that is not a regular file is an unusable error
// without being opened, and so is a file that holds more than the limit.
// An absent or unreadable file is an error.
[[nodiscard]] ReadResult
ReadWholeFile(const std::filesystem::path& path,
              std::uintmax_t maximumBytes = std::numeric_limits<std::uintmax_t>::max());

} // namespace engine
