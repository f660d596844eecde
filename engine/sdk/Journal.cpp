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

std::filesystem::path Older(const std::filesystem::path& file, int number) {
    std::filesystem::path older = file;
    older += fmt::format(".{}", number);
    return older;
}

// Moves a journal that `adding` more bytes would take past the limit out of
// the way, oldest copies first so every rename goes to a free name. Renames
// move links themselves, never what they point to. Failures leave the journal
// where it is: the line is appended to it and the next one tries again.
void RotateWhenFull(const std::filesystem::path& file, std::size_t adding) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status found = fs::symlink_status(file, error);
    if (!fs::is_regular_file(found) || fs::file_size(file, error) + adding <= Journal::MaximumFileBytes ||
        error) {
        return;
    }
    fs::remove(Older(file, Journal::KeptFiles), error);
    for (int number = Journal::KeptFiles - 1; number >= 1 && !error; --number) {
        std::error_code absent;
        if (fs::exists(fs::symlink_status(Older(file, number), absent))) {
            fs::rename(Older(file, number), Older(file, number + 1), error);
        }
    }
    if (!error) {
        fs::rename(file, Older(file, 1), error);
    }
}

// Opened per line: the journal sees a handful of calls per run, and a file
// that was moved or a disk that came back is simply picked up again. A link
// or other non-file at the name is replaced, never appended through.
Result<void> AppendLine(const std::filesystem::path& file, const std::string& line) {
    RotateWhenFull(file, line.size());
    Result<PlainFile> journal = PlainFile::Open(file, PlainFile::Mode::Append);
    if (!journal) {
        return journal.Error();
    }
    if (!journal->Replaced().empty()) {
        Log::Warning("analytics journal {} was {}; replaced it with a file of its own and left what it "
                     "pointed to untouched",
                     file.string(), journal->Replaced());
    }
    return journal->Write(line);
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
    if (const Result<void> appended = AppendLine(*state.file, line); !appended) {
        if (!state.failing) {
            Log::Warning("analytics journal {} cannot be written ({}); SDK calls go on unrecorded",
                         state.file->string(), appended.Error().message);
        }
        state.failing = true;
        return;
    }
    state.failing = false;
}

} // namespace engine::sdk
