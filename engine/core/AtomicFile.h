#pragma once

#include <filesystem>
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

// Removes the temporary files that writes to `path` interrupted by a crash
// left beside it (the names WriteFileAtomically gives them). Call before the
// first write of a run; errors are ignored.
void RemoveAbandonedTemporaries(const std::filesystem::path& path);

// Reads a whole file as bytes. Absent file or unreadable file gives an error.
struct ReadResult {
    std::optional<std::string> contents;
    std::optional<FileError> error;
};
[[nodiscard]] ReadResult ReadWholeFile(const std::filesystem::path& path);

} // namespace engine
