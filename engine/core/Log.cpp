#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

namespace engine {
namespace {

struct LogState {
    std::unique_ptr<std::ofstream> file;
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

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    for (LogCapture* capture : state.captures) {
        capture->lines.push_back({level, std::string(message)});
    }
    if (level < state.minimumLevel) {
        return;
    }
    const std::string line = fmt::format("[{}] {}\n", LevelName(level), message);
    if (state.console) {
        std::fputs(line.c_str(), stderr);
    }
    if (state.file) {
        *state.file << line;
        state.file->flush();
    }
}

void Log::OpenFile(const std::filesystem::path& file) {
    auto stream = std::make_unique<std::ofstream>(file, std::ios::trunc);
    if (!*stream) {
        std::fprintf(stderr, "[warning] cannot open log file %s; logging to stderr only\n", file.c_str());
        return;
    }
    State().file = std::move(stream);
}

void Log::CloseFile() {
    State().file.reset();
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
    std::erase(State().captures, this);
}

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
