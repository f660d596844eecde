#pragma once

#include <filesystem>
#include <string>

namespace engine {

// A non-JSON file shipped in the assets folder (a PNG sprite, a TTF font),
// named by its path relative to assets/. Empty means none. Reading one from
// JSON checks that the file exists, so a misspelt name stops the load.
struct AssetFile {
    std::string path;

    bool Empty() const { return path.empty(); }
    // The file's location under the current asset database's folder.
    std::filesystem::path Locate() const;
    friend bool operator==(const AssetFile&, const AssetFile&) = default;
};

// Adds the JSON codec of asset files: their path, or "" for none.
void AddAssetFileCodec();

} // namespace engine
