#pragma once

#include <filesystem>
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The platform log: information, warning and error lines go to stderr and,
// once a file is opened, to that file. Tests capture lines with LogCapture.
class Log {
public:
    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <typename... Args> static void Info(fmt::format_string<Args...> text, Args&&... args) {
        Write(LogLevel::Info, fmt::format(text, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Warning(fmt::format_string<Args...> text, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(text, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Error(fmt::format_string<Args...> text, Args&&... args) {
        Write(LogLevel::Error, fmt::format(text, std::forward<Args>(args)...));
    }

    // Also writes every line to `file`, which starts empty: it holds this
    // run's log, so it never grows without bound across runs. The lines only
    // ever reach a regular file at that name: a symbolic link (or other
    // non-file) there is replaced, with a warning, never written through. A
    // file that cannot be opened is a warning and logging goes on without it.
    static void OpenFile(const std::filesystem::path& file);
    static void CloseFile();
    // Lines below `level` are not written to stderr or the file (captures still see them).
    static void SetMinimumLevel(LogLevel level);
    // Whether lines go to stderr at all (tests keep their output quiet).
    static void SetConsoleEnabled(bool enabled);
};

struct LogLine {
    LogLevel level;
    std::string message;
};

// Records every line written while it lives (captures nest; each sees all lines).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines; }
    // How many lines equal `message` exactly.
    int Count(std::string_view message) const;
    // How many lines at `level` contain `fragment`.
    int CountContaining(LogLevel level, std::string_view fragment) const;
    void Clear() { lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines;
};

} // namespace engine
