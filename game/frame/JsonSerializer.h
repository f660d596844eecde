#pragma once

#include "engine/core/AtomicFile.h"

#include "engine/core/Reflection.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeName.h"
#include "game/frame/IDataSerializer.h"
#include "game/frame/Utils.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace TarvelCore::Save {

// The class-independent steps of JsonSerializer, on a record reached through
// its reflected fields.
namespace JsonRecord {

// The record as compact JSON: its fields in declaration order, no spaces, no trailing newline.
std::string Write(const engine::TypeInfo& type, const engine::Instance& record);
// Fills `record` from `text`, which must hold one JSON object. Keys may come
// in any order; a missing key leaves its field as it is; an unknown key is
// ignored. Returns why the text is not a record; `record` may then be partly filled.
std::optional<std::string> Read(const engine::TypeInfo& type, const engine::Instance& record,
                                std::string_view text, const std::filesystem::path& path);
// Writes `text` as the whole file; a failure is logged as a warning naming the file and why.
void Save(const std::filesystem::path& path, std::string_view text);
// Moves the unusable file at `path` to "<path>.corrupt" (replacing an older
// one) and logs a warning naming the file and `reason`. Returns false, after
// logging, when the file could not be moved; it is then left in place.
bool KeepAside(const std::filesystem::path& path, std::string_view reason);

} // namespace JsonRecord

// Keeps a record of class T (default-constructible, declaring its fields with
// Describe) in memory and as a compact JSON file. Saves are atomic; a file
// that cannot be read as a record is kept aside as "<file>.corrupt" and the
// store goes on with a fresh record; failed writes are logged and the record
// in memory stays. No operation throws on account of the file.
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

    void SaveData() override { JsonRecord::Save(_path, JsonRecord::Write(type, Erased(data))); }

    void LoadData() override {
        engine::RemoveAbandonedTemporaries(_path);
        if (!Exists()) {
            SaveData();
            // The write failed and was reported; the record in memory is all there is.
            if (!Exists()) {
                return;
            }
        }
        const engine::ReadResult read = Tarvel::Utils::Utils::LoadFromDisk(_path);
        if (!read.contents) {
            Recover(read.error ? read.error->message : "it could not be read");
            return;
        }
        T loaded;
        if (std::optional<std::string> problem =
                JsonRecord::Read(type, Erased(loaded), *read.contents, _path)) {
            Recover(*problem);
            return;
        }
        data = std::move(loaded);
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

    // Starts over from a fresh record; written as on a first start once the
    // unusable file is safely aside, never over the player's only copy.
    void Recover(std::string_view reason) {
        data = T{};
        if (JsonRecord::KeepAside(_path, reason)) {
            SaveData();
        }
    }

    const std::filesystem::path _path;
    const engine::TypeInfo& type;
    T data;
};

} // namespace TarvelCore::Save
