#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/ValueDescriptor.h"

#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class AssetDatabase;
class TypeInfo;

// A reference to an asset that is loaded when it is first asked for rather
// than when the asset naming it is read, so a list of many heavy assets (the
// levels' templates) costs nothing until one is used. Reading it checks only
// that the file exists; what is wrong inside the file is reported when it is
// resolved, naming that file, or the file and field that named it. An
// asset database's LoadAll resolves every one as it is read, so a check of
// all assets still finds every problem. Like a plain asset reference it does
// not own: resolve it while the database that read it lives.
class LazyAssetLink {
public:
    LazyAssetLink() = default;

    bool Empty() const { return path.empty() && !asset; }
    // The asset's path relative to the assets folder; empty for none (or one made in code).
    const std::string& Path() const { return path; }
    // The asset if it has been resolved, else null.
    DataAsset* Loaded() const { return asset.get(); }

    // Reading and writing the reference (the JSON codec, a tool's edit).
    // `resolved` is the asset when it was loaded as it was read, else null.
    void Read(std::string assetPath, const TypeInfo& expected, AssetDatabase& database, std::string namedIn,
              std::string namedAt, std::shared_ptr<DataAsset> resolved);
    void Assign(std::shared_ptr<DataAsset> value);

protected:
    // The asset, loaded now when it was not; null for none. Throws AssetError.
    DataAsset* Resolve() const;

private:
    std::string path;
    // Where the reference was written, for the error when it cannot be resolved.
    std::string file;
    std::string pointer;
    const TypeInfo* expected = nullptr;
    AssetDatabase* database = nullptr;
    mutable std::shared_ptr<DataAsset> asset;
};

template <typename T> class LazyAssetRef : public LazyAssetLink {
public:
    LazyAssetRef() = default;
    // A reference already resolved to `value` (made in code or a test).
    LazyAssetRef(std::shared_ptr<T> value) { Assign(std::move(value)); } // NOLINT: an asset reference converts

    // The asset, loaded on first call; null when the reference names none.
    T* Get() const { return static_cast<T*>(Resolve()); }
    T* Loaded() const { return static_cast<T*>(LazyAssetLink::Loaded()); }
};

template <typename T> struct CustomValue<LazyAssetRef<T>> {
    using Key = LazyAssetLink;
    static void* View(LazyAssetRef<T>& value) { return static_cast<LazyAssetLink*>(&value); }
    static std::type_index Detail() { return typeid(T); }
};

// Adds the JSON codec of lazy asset references: an asset path, or null for none.
void AddLazyAssetRefCodec();

} // namespace engine
