/*
 * Sends each message, made printable, first to the live captures and then, if its level passes the
 * minimum, to stderr and the open file. All of this works on one shared state, made on first use,
 * in which captures enter and remove themselves by address.
 */
#include "engine/core/Log.h"

#include "engine/core/PlainFile.h"
#include "engine/core/Printable.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
    PlainFile file;
    LogLevel minimumLevel = LogLevel::Info;
    bool console = true;
    std::vector<LogCapture*> captures;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // A message quoting a file's text stays one line of the log's own making.
    const std::string message = Printable(text);
    // Captures come before the level test, so they also see lines that go nowhere else.
    for (LogCapture* capture : state.captures) {
        capture->lines.push_back({level, message});
    }
    // Relies on the enumerators' order: with a minimum of Warning, Info is dropped while Warning
    // and Error pass.
    if (level < state.minimumLevel) {
        return;
    }
    const std::string line = fmt::format("[{}] {}\n", LevelName(level), message);
    if (state.console) {
        std::fputs(line.c_str(), stderr);
    }
    if (state.file.IsOpen()) {
        // One write per line: a run that ends at any moment leaves whole lines.
        (void)state.file.Write(line);
    }
}

void Log::OpenFile(const std::filesystem::path& file) {
    Result<PlainFile> opened = PlainFile::Open(file, PlainFile::Mode::Truncate);
    if (!opened) {
        Warning("{}; logging to stderr only", opened.Error().message);
        return;
    }
    State().file = std::move(opened).Value();
    // Checked only after the new file is in place, so this warning is written to that file too.
    if (!State().file.Replaced().empty()) {
        Warning(
            "log file {} was {}; replaced it with a file of its own and left what it pointed to untouched",
            file.string(), State().file.Replaced());
    }
}

void Log::CloseFile() {
    State().file = PlainFile();
}

void Log::SetMinimumLevel(LogLevel level) {
    State().minimumLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}

LogCapture::LogCapture() {
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    // Erases by address rather than popping the last entry, so captures may end in any order.
    std::erase(State().captures, this);
}

// Compares with the text after Printable has run, so a message it alters must be given here in its
// altered form.
int LogCapture::Count(std::string_view message) const {
    return static_cast<int>(
        std::ranges::count_if(lines, [&](const LogLine& l) { return l.message == message; }));
}

int LogCapture::CountContaining(LogLevel level, std::string_view fragment) const {
    return static_cast<int>(std::ranges::count_if(lines, [&](const LogLine& l) {
        return l.level == level && l.message.find(fragment) != std::string::npos;
    }));
}

} // namespace engine
