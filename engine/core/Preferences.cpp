#include "engine/core/Preferences.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/FloatChars.h"
#include "engine/json/JsonReader.h"
#include "engine/core/KeepAside.h"
#include "engine/core/Log.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;
// Sorted keys: the file lists the preferences alphabetically.
using PreferenceJson = nlohmann::json;

struct PreferencesState {
    PreferenceJson values = PreferenceJson::object();
    // Absent until Open(): the store then lives in memory only.
    std::optional<fs::path> file;
};

PreferencesState& State() {
    static PreferencesState state;
    return state;
}

const PreferenceJson* Find(const std::string& key) {
    const PreferenceJson& values = State().values;
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &*found;
}

void Save() {
    const PreferencesState& state = State();
    if (!state.file) {
        return;
    }
    if (const Result<void> written = WriteFileAtomically(*state.file, state.values.dump(4) + "\n");
        !written) {
        Log::Warning("preferences not saved: {}", written.Error().message);
    }
}

// A preferences file is a few hundred bytes; anything near this is not one.
constexpr std::uintmax_t MaximumFileBytes = 1 << 20;

// Moves an unusable file out of the way rather than letting the next save
// overwrite it, so whatever it held can still be recovered by hand.
void SetAside(const fs::path& file, const std::string& reason) {
    const Result<fs::path> kept = KeepAside(file);
    if (!kept) {
        Log::Warning("preferences file {} is unusable ({}) and could not be kept aside: {}; starting empty",
                     file.string(), reason, kept.Error().message);
    } else {
        Log::Warning("preferences file {} is unusable ({}); kept aside as {}, starting empty", file.string(),
                     reason, kept->string());
    }
}

// The store as read from `file`. A file that exists but cannot be read now
// (permissions, I/O) may hold the player's settings: it is left as it is and
// the store stays in memory for this run, so that no save replaces it.
struct Loaded {
    PreferenceJson values = PreferenceJson::object();
    bool inMemoryOnly = false;
};

Loaded Load(const fs::path& file) {
    std::error_code missing;
    if (!fs::exists(file, missing) && !missing) {
        return {};
    }
    const Result<std::string, ReadError> read = ReadWholeFile(file, MaximumFileBytes);
    if (!read && !read.Error().unusable) {
        Log::Warning("{}; leaving it as it is and keeping this run's preferences in memory only",
                     read.Error().message);
        return {PreferenceJson::object(), true};
    }
    if (!read) {
        SetAside(file, read.Error().message);
        return {};
    }
    Result<Json, JsonReadError> parsed = ReadJson(*read);
    if (!parsed) {
        // Syntax errors and numbers beyond a double's range alike, told without quoting the file.
        SetAside(file, parsed.Error().Describe());
    } else if (parsed->is_object()) {
        return {PreferenceJson(std::move(parsed).Value()), false};
    } else {
        SetAside(file, "not a JSON object");
    }
    return {};
}

// The shortest decimal that reads back as `value`, so the file shows 0.1
// rather than the float's full binary expansion. For a few floats that decimal,
// parsed as a double and then narrowed, lands on a neighbour; those keep their exact value.
double ShortestDouble(float value) {
    const std::string text = fmt::format("{}", value);
    double shortest = 0.0;
    FloatFromChars(text.data(), text.data() + text.size(), shortest);
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

} // namespace

void Preferences::Open(const fs::path& file) {
    RemoveAbandonedTemporaries(file);
    PreferencesState& state = State();
    Loaded loaded = Load(file);
    state.values = std::move(loaded.values);
    state.file = loaded.inMemoryOnly ? std::nullopt : std::optional<fs::path>(file);
}

bool Preferences::HasKey(const std::string& key) {
    return Find(key) != nullptr;
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
    const PreferenceJson* value = Find(key);
    if (value == nullptr || !value->is_number_integer()) {
        return defaultValue;
    }
    // A file read back holds non-negative integers as unsigned, and a hand-edited
    // one may hold integers beyond int either way.
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    const bool fits = value->is_number_unsigned()
                          ? value->get<std::uint64_t>() <= std::uint64_t{highest}
                          : value->get<std::int64_t>() >= lowest && value->get<std::int64_t>() <= highest;
    return fits ? value->get<int>() : defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    const PreferenceJson* value = Find(key);
    return value != nullptr && value->is_number_float() ? value->get<float>() : defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    const PreferenceJson* value = Find(key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
    State().values[key] = value;
    Save();
}

void Preferences::SetFloat(const std::string& key, float value) {
    // JSON has no infinities or NaN; storing one would read back as a different kind of value.
    if (!std::isfinite(value)) {
        Log::Warning("preference {} not set: {} cannot be stored", key, value);
        return;
    }
    State().values[key] = ShortestDouble(value);
    Save();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    State().values[key] = value;
    Save();
}

void Preferences::DeleteKey(const std::string& key) {
    State().values.erase(key);
    Save();
}

void Preferences::DeleteAll() {
    State().values = PreferenceJson::object();
    Save();
}

} // namespace engine
