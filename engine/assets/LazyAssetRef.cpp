/*
 * Reads and writes lazy asset references as JSON and loads the asset behind one on demand. Reading
 * stores the path, the expected type, the database and the place the reference was written.
 * Resolve later rebuilds a ReadContext from these, asks the database and keeps the result in the
 * link. The database pointer does not own, so the database must still live when a link read from
 * JSON is first resolved.
 */
#include "engine/assets/LazyAssetRef.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldJson.h"
#include "engine/core/Assert.h"

namespace engine {
namespace {

void ReadLazyReference(const ValueDescriptor& type, void* value, const Json& json, const ReadContext& context) {
    auto& link = *static_cast<LazyAssetLink*>(value);
    if (json.is_null()) {
        link = LazyAssetLink();
        return;
    }
    if (!json.is_string()) {
        context.Fail("expected an asset path or null, found " + DescribeJsonType(json));
    }
    // The cast gives null both for a missing resolver and for one that is not an AssetDatabase.
    auto* database = dynamic_cast<AssetDatabase*>(context.assets);
    if (database == nullptr) {
        context.Fail("asset references cannot be resolved here");
    }
    const std::string path = json.get<std::string>();
    const TypeInfo& expected = RequireType(type.detail);
    std::shared_ptr<DataAsset> resolved;
    if (database->LoadingEverything()) {
        resolved = database->Resolve(path, expected, context);
    } else if (!std::filesystem::is_regular_file(database->Locate(path, &context))) {
        // A misspelt name is still found at once; only what is inside the file waits.
        context.Fail("no file \"" + path + "\" in the assets folder");
    }
    link.Read(path, expected, *database, context.file, context.pointer, std::move(resolved));
}

Json WriteLazyReference(const ValueDescriptor&, const void* value) {
    const auto& link = *static_cast<const LazyAssetLink*>(value);
    // The stored path comes first, so writing a link never loads its asset.
    if (!link.Path().empty()) {
        return link.Path();
    }
    const DataAsset* asset = link.Loaded();
    return asset != nullptr && !asset->AssetPath().empty() ? Json(asset->AssetPath()) : Json(nullptr);
}

} // namespace

void AddLazyAssetRefCodec() {
    AddJsonCodec(typeid(LazyAssetLink), JsonCodec{&ReadLazyReference, &WriteLazyReference});
}

void LazyAssetLink::Read(std::string assetPath, const TypeInfo& expectedType, AssetDatabase& reader,
                         std::string namedIn, std::string namedAt, std::shared_ptr<DataAsset> resolved) {
    path = std::move(assetPath);
    file = std::move(namedIn);
    pointer = std::move(namedAt);
    expected = &expectedType;
    database = &reader;
    asset = std::move(resolved);
}

// The reset drops the database and origin of an earlier read. An asset without a path is still
// found, because Resolve returns a held asset before it looks at the database.
void LazyAssetLink::Assign(std::shared_ptr<DataAsset> value) {
    *this = LazyAssetLink();
    if (value) {
        path = value->AssetPath();
    }
    asset = std::move(value);
}

DataAsset* LazyAssetLink::Resolve() const {
    if (asset || path.empty()) {
        return asset.get();
    }
    ENGINE_ASSERT(database != nullptr && AssetDatabase::IsAlive(*database),
                  "a lazy asset reference is resolved after the asset database that read it was destroyed");
    ReadContext context;
    context.file = file;
    context.pointer = pointer;
    context.assets = database;
    // If this throws, the link stays unresolved and the next call tries again.
    asset = database->Resolve(path, *expected, context);
    return asset.get();
}

} // namespace engine
