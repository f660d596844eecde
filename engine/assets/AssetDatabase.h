#pragma once

#include "engine/assets/Template.h"
#include "engine/core/DataAsset.h"
#include "engine/core/ReadContext.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class World;

// Loads and caches the JSON assets under one assets folder. Each file is
// parsed once; everything that names it shares the one instance. Loading is
// strict: any problem throws an AssetError naming the file, the JSON pointer
// and what was expected.
class AssetDatabase : public AssetResolver {
public:
    explicit AssetDatabase(std::filesystem::path root);

    // The database the game loads from (the most recently made live one).
    static AssetDatabase& Current();
    ~AssetDatabase() override;

    const std::filesystem::path& Root() const { return root; }

    // The asset at `path` (relative to the assets folder), loaded on first use.
    std::shared_ptr<DataAsset> Load(const std::string& path);
    template <typename T> std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(path));
    }
    // The scene named `name`, from "scenes/<name>.json"; "sandbox/<name>" is
    // "sandbox/<name>.json".
    std::shared_ptr<Template> LoadScene(const std::string& name);
    // Loads every asset file under the folder, so that a broken one stops
    // the game before it plays. Returns the paths loaded, sorted.
    std::vector<std::string> LoadAll();

    // Makes the world load its scenes from this database.
    void ServeScenes(World& world);

    std::shared_ptr<DataAsset> Resolve(const std::string& path, const TypeInfo& expected,
                                       const ReadContext& context) override;

    // `path` checked to stay inside the assets folder; throws AssetError
    // (at `context`, if given) when it is absolute or climbs out.
    std::filesystem::path Locate(const std::string& path, const ReadContext* context) const;

private:
    std::shared_ptr<DataAsset> Parse(const std::string& path);

    std::filesystem::path root;
    std::map<std::string, std::shared_ptr<DataAsset>> cache;
    std::set<std::string> loading;
    AssetDatabase* previousCurrent = nullptr;
};

} // namespace engine
