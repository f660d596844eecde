#include "engine/input/InputRecordingFile.h"

#include <fmt/format.h>

namespace engine {

std::optional<InputRecordingFile> InputRecordingFile::Create(const std::filesystem::path& path,
                                                             std::string& error) {
    PlainFile file = PlainFile::Open(path, PlainFile::Mode::Truncate, PlainFile::NotAFile::Refuse);
    if (!file.IsOpen()) {
        error = file.Error()->message;
        return std::nullopt;
    }
    return InputRecordingFile(path, std::move(file));
}

bool InputRecordingFile::Write(const std::string& line) {
    // One write per line: a run that ends at any moment leaves whole lines but the last.
    if (const auto failed = file.Write(line)) {
        error = fmt::format("cannot write {}: {}", path.string(), *failed);
        return false;
    }
    return true;
}

bool InputRecordingFile::Begin(std::uint32_t seed, ScreenSize screen) {
    begun = true;
    kept.seed = seed;
    kept.screen = screen;
    return Write(kept.FirstLine());
}

bool InputRecordingFile::Add(long frame, float step, ScreenSize screen,
                             const std::vector<InputEvent>& events) {
    if (!kept.Add(frame, step, screen, events)) {
        return true;
    }
    ++entries;
    const bool written = Write(kept.EntryLine(kept.frames.size() - 1));
    kept.frames.erase(kept.frames.begin(), kept.frames.end() - 1);
    return written;
}

bool InputRecordingFile::End(long length) {
    kept.length = length;
    return Write(kept.LastLine());
}

} // namespace engine
