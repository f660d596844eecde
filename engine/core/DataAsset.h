#pragma once

#include <memory>
#include <string>

namespace engine {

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

private:
    std::string assetPath;
};

// A reference to a data asset; empty means "none".
template <typename T> using AssetRef = std::shared_ptr<T>;

} // namespace engine
