#pragma once

#include "engine/core/Reflected.h"

#include <memory>
#include <string>

namespace engine {

struct ReadContext;

// Base of designer data loaded from asset files. One instance per file is
// shared by everything that refers to it and outlives scenes.
//
// Ownership: the asset database owns the assets it loads, all of them
// together. A reference from one loaded asset to another (or from a
// template's prototype to an asset) does not own, so assets may refer to each
// other in a ring and still be freed. Handles that code receives from the
// database, and the references of placed copies of templates, own the whole
// set, so the assets stay valid while such a handle lives, even past the
// database. Copying a reference out of an asset gives a non-owning one: keep
// it no longer than the asset it was read from, or make it owning with Hold.
class DataAsset {
public:
    using Reflected = ReflectedClass<DataAsset>;
    DataAsset() = default;
    DataAsset(const DataAsset&) = default;
    virtual ~DataAsset() = default;

    // The file it came from, relative to the assets folder (empty when made in code).
    const std::string& AssetPath() const { return assetPath; }
    void SetAssetPath(std::string path) { assetPath = std::move(path); }

    // Called once all fields of a loaded asset have been read, to check what
    // spans fields (names that refer to each other) and to build lookups.
    // Throws AssetError through `context` (at the asset's root) on bad data.
    // Assets it refers to may still be being read (a ring): checks that
    // follow references belong in Validate.
    virtual void OnLoaded(const ReadContext& /*context*/) {}

    // Checks that need every asset this one reaches to be loaded (a ring of
    // references is closed by then); the database calls it once per asset
    // after the outermost load. Throw through `context.Fail` to refuse it.
    virtual void Validate(const ReadContext& context) const { static_cast<void>(context); }

    // Set by the database that loaded the asset: what keeps all its assets alive.
    void SetKeeper(std::weak_ptr<void> owner) { keeper = std::move(owner); }
    std::shared_ptr<void> Keeper() const { return keeper.lock(); }

private:
    std::string assetPath;
    std::weak_ptr<void> keeper;
};

// A reference to a data asset; empty means "none".
template <typename T> using AssetRef = std::shared_ptr<T>;

// `asset` as an owning handle: it keeps every asset of the database that
// loaded it alive. An asset made in code is returned as it is.
template <typename T> AssetRef<T> Hold(const AssetRef<T>& asset) {
    if (asset) {
        if (std::shared_ptr<void> owner = asset->Keeper()) {
            return AssetRef<T>(std::move(owner), asset.get());
        }
    }
    return asset;
}

} // namespace engine
