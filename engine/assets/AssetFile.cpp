/*
 * Converts an AssetFile to and from its JSON text, through a codec that one call adds to the
 * shared codec table.
 */
#include "engine/assets/AssetFile.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldJson.h"

namespace engine {

template <> struct FieldCodec<AssetFile> {
    static void Read(AssetFile& value, const Json& json, const ReadContext& context);
    static Json Write(const AssetFile& value) { return value.path; }
};

void AddAssetFileCodec() {
    AddJsonCodec<AssetFile>();
}

std::filesystem::path AssetFile::Locate() const {
    return AssetDatabase::Current().Locate(path, nullptr);
}

void FieldCodec<AssetFile>::Read(AssetFile& value, const Json& json, const ReadContext& context) {
    if (!json.is_string()) {
        context.Fail("expected a file path relative to the assets folder, found " + DescribeJsonType(json));
    }
    AssetFile read{json.get<std::string>()};
    // Existence is checked just when the resolver is an AssetDatabase; with another resolver, or
    // null, the path is taken as written.
    if (auto* database = dynamic_cast<AssetDatabase*>(context.assets); database != nullptr && !read.Empty()) {
        const std::filesystem::path file = database->Locate(read.path, &context);
        if (!std::filesystem::is_regular_file(file)) {
            context.Fail("no file \"" + read.path + "\" in the assets folder");
        }
    }
    // Assigned after the checks, so a failed read leaves the old path.
    value = std::move(read);
}

} // namespace engine
