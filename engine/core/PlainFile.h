#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A file the game writes in a folder of its own (the log, a journal), opened
// so that the writes can only ever reach a regular file at that very name:
// a symbolic link, a second hard link, a FIFO or a device node found there is
// removed (its target is never opened, truncated or written) and a new file
// takes its place. Opening never blocks. Move-only; closes on destruction.
class PlainFile {
public:
    enum class Mode {
        // The file starts empty.
        Truncate,
        // Writes go to the end of what the file holds.
        Append,
    };

    // What to do with something other than a regular file of its own at the name.
    enum class NotAFile {
        // Remove it and make the file in its place (files of the game's own folders).
        Replace,
        // Refuse it and leave it alone (a file a command line names).
        Refuse,
    };

    // Opens (creating if needed) the file at `path`; the error names it. A
    // directory at that name is refused, never removed.
    static Result<PlainFile> Open(const std::filesystem::path& path, Mode mode,
                                  NotAFile notAFile = NotAFile::Replace);

    PlainFile() = default;
    PlainFile(PlainFile&& other) noexcept;
    PlainFile& operator=(PlainFile&& other) noexcept;
    PlainFile(const PlainFile&) = delete;
    PlainFile& operator=(const PlainFile&) = delete;
    ~PlainFile();

    // False only for a default-made (or moved-from) file.
    bool IsOpen() const { return descriptor >= 0; }
    // What was found at the name and removed to make the file ("a symbolic
    // link", ...); empty when the name held the file itself or nothing.
    const std::string& Replaced() const { return replaced; }

    // Writes all of `text`; the error is a sentence without the file's name.
    Result<void> Write(std::string_view text);

private:
    int descriptor = -1;
    std::string replaced;
};

} // namespace engine
