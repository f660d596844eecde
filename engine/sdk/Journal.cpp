#include "engine/sdk/Journal.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fmt/format.h>

namespace engine::sdk {
namespace {

struct JournalState {
    std::optional<std::filesystem::path> file;
    // Set after a failed write so a broken journal warns once, not per call.
    bool failing = false;
};

JournalState& State() {
    static JournalState state;
    return state;
}

std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto milliseconds = duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, milliseconds);
}

// Opened per line: the journal sees a handful of calls per run, and a file
// that was moved or a disk that came back is simply picked up again.
std::optional<std::string> AppendLine(const std::filesystem::path& file, const std::string& line) {
    std::FILE* stream = std::fopen(file.c_str(), "a");
    if (stream == nullptr) {
        return std::strerror(errno);
    }
    const bool written = std::fwrite(line.data(), 1, line.size(), stream) == line.size();
    const int writeError = errno;
    const bool closed = std::fclose(stream) == 0;
    if (!written || !closed) {
        return std::strerror(written ? errno : writeError);
    }
    return std::nullopt;
}

} // namespace

void Journal::Open(const std::filesystem::path& dataDirectory) {
    State().file = dataDirectory / FileName;
    State().failing = false;
}

void Journal::Close() {
    State() = {};
}

const std::optional<std::filesystem::path>& Journal::File() {
    return State().file;
}

void Journal::Append(std::string_view sdk, std::string_view operation, Json values) {
    JournalState& state = State();
    if (!state.file) {
        return;
    }
    Json entry = Json::object();
    entry["time"] = UtcNow();
    entry["sdk"] = sdk;
    entry["operation"] = operation;
    entry["values"] = std::move(values);
    const std::string line = entry.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    if (auto error = AppendLine(*state.file, line)) {
        if (!state.failing) {
            Log::Warning("analytics journal {} cannot be written ({}); SDK calls go on unrecorded",
                         state.file->string(), *error);
        }
        state.failing = true;
        return;
    }
    state.failing = false;
}

} // namespace engine::sdk
