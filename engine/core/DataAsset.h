#pragma once

#include <memory>
#include <string>

namespace engine {

struct ReadContext;

// Base of designer data loaded from asset files. One instance per file is
// shared by everything that refers to it and outlives scenes.
class DataAsset {
public:
    DataAsset() = default;
    DataAsset(const DataAsset&) = default;
    virtual ~DataAsset() = default;

    // The file it came from, relative to the assets folder (empty when made in code).
    const std::string& AssetPath() const { return assetPath; }
    void SetAssetPath(std::string path) { assetPath = std::move(path); }

    // Called once all fields of a loaded asset have been read, to check what
    // spans fields (names that refer to each other) and to build lookups.
    // Throws AssetError through `context` (at the asset's root) on bad data.
    virtual void OnLoaded(const ReadContext& /*context*/) {}

private:
    std::string assetPath;
};

// A reference to a data asset; empty means "none".
template <typename T> using AssetRef = std::shared_ptr<T>;

} // namespace engine
