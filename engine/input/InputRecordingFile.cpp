/*
 * Writes a recording to disk as the run plays, one call to the file per line. The calls go in
 * order: Create, Begin, an Add for each frame, then End. Each line's text comes from
 * InputRecording, so the file is what its Parse reads.
 */
#include "engine/input/InputRecordingFile.h"

#include <fmt/format.h>

namespace engine {

Result<InputRecordingFile> InputRecordingFile::Create(const std::filesystem::path& path) {
    Result<PlainFile> file = PlainFile::Open(path, PlainFile::Mode::Truncate, PlainFile::NotAFile::Refuse);
    if (!file) {
        return file.Error();
    }
    return InputRecordingFile(path, std::move(file).Value());
}

Result<void> InputRecordingFile::Write(const std::string& line) {
    // One write per line: a run that ends at any moment leaves whole lines but the last.
    if (const Result<void> written = file.Write(line); !written) {
        return Error{fmt::format("cannot write {}: {}", path.string(), written.Error().message)};
    }
    return {};
}

Result<void> InputRecordingFile::Begin(std::uint32_t seed, ScreenSize screen) {
    begun = true;
    kept.seed = seed;
    kept.screen = screen;
    return Write(kept.FirstLine());
}

Result<void> InputRecordingFile::Add(long frame, float step, ScreenSize screen,
                                     const std::vector<InputEvent>& events) {
    if (!kept.Add(frame, step, screen, events)) {
        return {};
    }
    ++entries;
    Result<void> written = Write(kept.EntryLine(kept.frames.size() - 1));
    // The new entry stays as the one the next is compared with. The erase happens even when the
    // write failed, so memory does not grow.
    kept.frames.erase(kept.frames.begin(), kept.frames.end() - 1);
    return written;
}

Result<void> InputRecordingFile::End(long length) {
    kept.length = length;
    return Write(kept.LastLine());
}

} // namespace engine
