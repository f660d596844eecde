#include "game/frame/JsonSerializer.h"

#include "engine/core/AssetError.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/ReadContext.h"

namespace TarvelCore::Save::JsonRecord {

namespace fs = std::filesystem;

std::string Write(const engine::TypeInfo& type, const engine::Instance& record) {
    return engine::WriteFields(type, record).dump();
}

std::optional<std::string> Read(const engine::TypeInfo& type, const engine::Instance& record,
                                std::string_view text, const fs::path& path) {
    engine::Json object;
    try {
        object = engine::Json::parse(text);
    } catch (const engine::Json::parse_error& error) {
        return std::string("not JSON: ") + error.what();
    }
    if (!object.is_object()) {
        return "expected a JSON object, found " + engine::DescribeJsonType(object);
    }
    engine::ReadContext context;
    context.file = path.string();
    try {
        for (const engine::FieldInfo* field : type.Fields()) {
            if (auto found = object.find(field->Name()); found != object.end()) {
                engine::ReadContext fieldContext = context.Child(field->Name());
                field->Read(record, *found, fieldContext);
            }
        }
    } catch (const engine::AssetError& error) {
        return error.pointer + ": " + error.problem;
    }
    return std::nullopt;
}

void Save(const fs::path& path, std::string_view text) {
    if (std::optional<engine::FileError> error = Tarvel::Utils::Utils::SaveToDisk(text, path)) {
        engine::Log::Warning("{}; the progress stays in memory only", error->message);
    }
}

bool KeepAside(const fs::path& path, std::string_view reason) {
    fs::path aside = path;
    aside += ".corrupt";
    std::error_code error;
    fs::rename(path, aside, error);
    if (error) {
        engine::Log::Warning("Progress file {} cannot be used ({}) and could not be moved to {} ({}); "
                             "playing from a fresh record and leaving the file as it is",
                             path.string(), reason, aside.filename().string(), error.message());
        return false;
    }
    engine::Log::Warning(
        "Progress file {} cannot be used ({}); kept it as {} and started from a fresh record", path.string(),
        reason, aside.filename().string());
    return true;
}

} // namespace TarvelCore::Save::JsonRecord
