/*
 * Turns a record into JSON text and back through its reflected fields, and logs what becomes of
 * the progress file. On loading, JsonSerializer hands the file's text to Read, which fills a
 * record still holding its defaults and collects field errors as problems. Those problems decide
 * whether the record is used whole, in part or not at all; in the last two cases KeepAside runs
 * before anything new is written. Write and Save make the opposite trip. No state is kept here
 * between calls.
 */
#include "game/frame/JsonSerializer.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/AssetError.h"
#include "engine/assets/FieldJson.h"
#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "engine/core/KeepAside.h"
#include "engine/core/Log.h"
#include "engine/core/ReadContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>

namespace TarvelCore::Save::JsonRecord {
namespace {

namespace fs = std::filesystem;

// An integral number written with a fraction or an exponent (7.0, 7e0) is
// read as that integer; non-integral ones and those beyond 64 bits stay
// numbers that no integer field accepts.
void IntegralNumbersAsIntegers(engine::Json& value) {
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // 2^63, the first double past the 64-bit range, hence the strict upper bound: casting it
        // would be undefined. 7.0 passes and becomes 7, while 7.5 fails the trunc test and stays a
        // float.
        constexpr double limit = 9223372036854775808.0;
        if (std::trunc(number) == number && number >= -limit && number < limit) {
            value = static_cast<std::int64_t>(number);
        }
    } else if (value.is_structured()) {
        // Nested values are converted in place, so [1.0, 2] reaches the field reader as [1, 2].
        for (engine::Json& element : value) {
            IntegralNumbersAsIntegers(element);
        }
    }
}

} // namespace

std::string Problems::Describe() const {
    return fmt::format("{}", fmt::join(found, "; "));
}

std::string Write(const engine::TypeInfo& type, const engine::Instance& record) {
    return engine::WriteFields(type, record).dump();
}

Problems Read(const engine::TypeInfo& type, const engine::Instance& record, std::string_view text,
              const fs::path& path, std::span<const std::string_view> essentialFields) {
    engine::Result<engine::Json, engine::JsonReadError> parsed = engine::ReadJson(text);
    if (!parsed) {
        // Syntax errors and numbers beyond a double's range alike, told without quoting the file.
        return {{"not JSON: " + parsed.Error().Describe()}, true};
    }
    engine::Json& object = *parsed;
    if (!object.is_object()) {
        return {{"expected a JSON object, found " + engine::DescribeJsonType(object)}, true};
    }
    // The record's own defaults, for fields whose stored value is unusable.
    const engine::Json defaults = engine::WriteFields(type, record);
    engine::ReadContext context;
    context.file = path.string();
    Problems problems;
    for (const engine::FieldInfo* field : type.Fields()) {
        const auto found = object.find(field->Name());
        // A missing key is no problem even for an essential field: the default stays and nothing
        // is reported.
        if (found == object.end()) {
            continue;
        }
        IntegralNumbersAsIntegers(*found);
        engine::ReadContext fieldContext = context.Child(field->Name());
        try {
            engine::ReadField(*field, record, *found, fieldContext);
        } catch (const engine::AssetError& error) {
            problems.found.push_back(error.pointer + ": " + error.problem);
            // Once set, the flag stays set, and the loop goes on so that the warning lists each
            // unusable field.
            problems.wholeRecord = problems.wholeRecord ||
                                   std::ranges::find(essentialFields, field->Name()) != essentialFields.end();
            // Puts back the value captured before the loop, in case the failed read had already
            // changed part of the field.
            engine::ReadField(*field, record, defaults[field->Name()], fieldContext);
        }
    }
    return problems;
}

void Save(const fs::path& path, std::string_view text) {
    // The caller gets no failure result; LoadData notices a failed first write by looking for the
    // file again.
    if (const engine::Result<void> saved = Tarvel::Utils::Utils::SaveToDisk(text, path); !saved) {
        engine::Log::Warning("{}; the progress stays in memory only", saved.Error().message);
    }
}

// Recover writes the new record only on true, so false has to mean that the original may still
// stand at the path.
bool KeepAside(const fs::path& path, std::string_view reason, std::string_view goingOn) {
    const engine::Result<fs::path> kept = engine::KeepAside(path);
    if (!kept) {
        engine::Log::Warning("Progress file {} cannot be used ({}) and could not be moved to {} ({}); "
                             "playing from {} and leaving the file as it is",
                             path.string(), reason, engine::AsideOf(path).filename().string(),
                             kept.Error().message, goingOn);
        return false;
    }
    engine::Log::Warning("Progress file {} cannot be used ({}); kept it as {} and started from {}",
                         path.string(), reason, kept->filename().string(), goingOn);
    return true;
}

void ReportUnreadable(const engine::ReadError& error) {
    engine::Log::Warning("{}; the progress file is left as it is, play starts from a fresh record and "
                         "this run saves no progress over it",
                         error.message);
}

void ReportSaveSkipped(const fs::path& path) {
    engine::Log::Warning("Progress not saved: {} could not be read when the game started and is left as it "
                         "is; the progress stays in memory only",
                         path.string());
}

} // namespace TarvelCore::Save::JsonRecord
