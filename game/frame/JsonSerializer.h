#pragma once

#include "engine/core/AtomicFile.h"

#include "engine/core/Reflection.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeName.h"
#include "game/frame/IDataSerializer.h"
#include "game/frame/Utils.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace TarvelCore::Save {

// The class-independent steps of JsonSerializer, on a record reached through
// its reflected fields.
namespace JsonRecord {

// A record file is well under a kilobyte; one beyond this is not a record.
inline constexpr std::uintmax_t MaximumFileBytes = 1 << 20;

// What reading a file's text as a record found wrong with it.
struct Problems {
    // Each "<JSON pointer>: <problem>", or a problem of the whole text.
    std::vector<std::string> found;
    // Whether nothing of the text can be used: it is no JSON object, or a
    // field that the others depend on is unusable.
    bool wholeRecord = false;

    bool None() const { return found.empty(); }
    // All problems in one line.
    std::string Describe() const;
};

// The record as compact JSON: its fields in declaration order, no spaces, no trailing newline.
std::string Write(const engine::TypeInfo& type, const engine::Instance& record);
// Fills `record` (which holds its defaults) from `text`, which must hold one
// JSON object. Keys may come in any order; a missing key leaves its field as
// it is; an unknown key is ignored; an integral number written as 7.0 or 7e0
// is that integer. A field whose value is unusable keeps its default and is
// listed in the problems; one named in `essentialFields` makes the whole
// record unusable.
Problems Read(const engine::TypeInfo& type, const engine::Instance& record, std::string_view text,
              const std::filesystem::path& path, std::span<const std::string_view> essentialFields);
// Writes `text` as the whole file; a failure is logged as a warning naming the file and why.
void Save(const std::filesystem::path& path, std::string_view text);
// Moves the unusable file at `path` aside (see engine::KeepAside) and logs a
// warning naming the file, `reason` and what play goes on with (`goingOn`).
// Returns false, after logging, when the file could not be moved; it is then left in place.
bool KeepAside(const std::filesystem::path& path, std::string_view reason, std::string_view goingOn);
// Logs that the file exists but cannot be read now (`error` names it and
// why), and so is left as it is.
void ReportUnreadable(const engine::ReadError& error);
// Logs that a save was skipped because the file at `path` was left unread.
void ReportSaveSkipped(const std::filesystem::path& path);

// The fields a record class names in `essentialFields`, if it names any.
template <typename T> std::span<const std::string_view> EssentialFields() {
    if constexpr (requires { T::essentialFields; }) {
        return T::essentialFields;
    } else {
        return {};
    }
}

} // namespace JsonRecord

// Keeps a record of class T (default-constructible, declaring its fields with
// Describe) in memory and as a compact JSON file. Saves are atomic. No
// operation throws on account of the file; a failed write is logged and the
// record in memory stays. When the store opens:
// - a file that cannot be used as a record (not JSON, numbers beyond range,
//   no object, not a regular file, over MaximumFileBytes) is kept aside and
//   the store goes on with a fresh record, written in its place;
// - a record with some unusable fields is kept aside too, and the store goes
//   on with its usable fields (the others at their defaults), written in its
//   place; a record class may name `essentialFields` without which the rest
//   means nothing (a static array of names);
// - a file that exists but cannot be read now (permissions, I/O) may hold
//   the player's real record: it is left as it is, the store plays from a
//   fresh record in memory, and every save of this run is skipped with a
//   warning, so the file is never replaced by a record that did not come from it.
template <typename T> class JsonSerializer final : public IDataSerializer<T> {
    static_assert(std::is_default_constructible_v<T>, "a record needs a parameterless constructor");

public:
    // Starts from a fresh record, then loads the file at `path` (creating it if missing).
    explicit JsonSerializer(std::filesystem::path path)
        : _path(std::move(path)), type(engine::RegisterType<T>(engine::SimpleTypeName<T>())) {
        LoadData();
    }

    T& Data() override { return data; }
    const T& Data() const override { return data; }

    void SaveData() override {
        if (leftUnread) {
            JsonRecord::ReportSaveSkipped(_path);
            return;
        }
        JsonRecord::Save(_path, JsonRecord::Write(type, Erased(data)));
    }

    void LoadData() override {
        engine::RemoveAbandonedTemporaries(_path);
        leftUnread = false;
        if (!Exists()) {
            SaveData();
            // The write failed and was reported; the record in memory is all there is.
            if (!Exists()) {
                return;
            }
        }
        const engine::Result<std::string, engine::ReadError> read =
            Tarvel::Utils::Utils::LoadFromDisk(_path, JsonRecord::MaximumFileBytes);
        if (!read) {
            if (read.Error().unusable) {
                Recover(T{}, read.Error().message, "a fresh record");
            } else {
                JsonRecord::ReportUnreadable(read.Error());
                data = T{};
                leftUnread = true;
            }
            return;
        }
        T loaded;
        const JsonRecord::Problems problems =
            JsonRecord::Read(type, Erased(loaded), *read, _path, JsonRecord::EssentialFields<T>());
        if (problems.None()) {
            data = std::move(loaded);
        } else if (problems.wholeRecord) {
            Recover(T{}, problems.Describe(), "a fresh record");
        } else {
            Recover(std::move(loaded), problems.Describe(),
                    "its usable fields, the others at their defaults");
        }
    }

    void ClearData() override {
        data = T{};
        SaveData();
    }

private:
    static engine::Instance Erased(const T& record) {
        return engine::Instance{.plain = const_cast<T*>(&record)};
    }

    bool Exists() const {
        std::error_code error;
        const bool exists = std::filesystem::exists(_path, error);
        // A file that cannot even be looked at is treated as present, so that reading it reports why.
        return exists || error;
    }

    // Goes on with `record`; written as on a first start once the unusable
    // file is safely aside, never over the player's only copy.
    void Recover(T record, std::string_view reason, std::string_view goingOn) {
        data = std::move(record);
        if (JsonRecord::KeepAside(_path, reason, goingOn)) {
            SaveData();
        }
    }

    const std::filesystem::path _path;
    const engine::TypeInfo& type;
    T data;
    // Set while the file holds something this run could not read.
    bool leftUnread = false;
};

} // namespace TarvelCore::Save
