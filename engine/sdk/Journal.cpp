#include "engine/sdk/Journal.h"

#include "engine/core/Log.h"
#include "engine/core/PlainFile.h"

#include <chrono>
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
// that was moved or a disk that came back is simply picked up again. A link
// or other non-file at the name is replaced, never appended through.
std::optional<std::string> AppendLine(const std::filesystem::path& file, const std::string& line) {
    PlainFile journal = PlainFile::Open(file, PlainFile::Mode::Append);
    if (!journal.IsOpen()) {
        return journal.Error()->message;
    }
    if (!journal.Replaced().empty()) {
        Log::Warning("analytics journal {} was {}; replaced it with a file of its own and left what it "
                     "pointed to untouched",
                     file.string(), journal.Replaced());
    }
    return journal.Write(line);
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
