#pragma once

#include "engine/input/InputRecording.h"
#include "engine/core/PlainFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// A recording written to its file while the run goes, a line per frame that
// had input or changed the step or the screen, so a run that crashes or is
// killed leaves every frame it played, and memory holds one frame's entry.
class InputRecordingFile {
public:
    // Makes the file (or empties the regular file at that name) before the run
    // starts. A symbolic link, a FIFO, a device or anything else that is not
    // a regular file of its own at `path` is refused, never replaced; the
    // error names the file.
    static Result<InputRecordingFile> Create(const std::filesystem::path& path);

    // Each write's error names the file.
    // Writes the first line, of a run seeded with `seed` whose first frame has
    // `screen`; call once, before the first Add.
    Result<void> Begin(std::uint32_t seed, ScreenSize screen);
    // Keeps frame `frame` as InputRecording::Add does and writes its line.
    Result<void> Add(long frame, float step, ScreenSize screen, const std::vector<InputEvent>& events);
    // Writes the last line: the run lasted `length` frames.
    Result<void> End(long length);

    bool Begun() const { return begun; }
    const std::filesystem::path& Path() const { return path; }
    // How many entries were written.
    long Entries() const { return entries; }

private:
    InputRecordingFile(std::filesystem::path path, PlainFile file)
        : path(std::move(path)), file(std::move(file)) {}
    Result<void> Write(const std::string& line);

    std::filesystem::path path;
    PlainFile file;
    // The header and the last entry only: what the next entry is written against.
    InputRecording kept;
    bool begun = false;
    long entries = 0;
};

} // namespace engine
