#pragma once

#include "engine/assets/Template.h"
#include "engine/core/DataAsset.h"
#include "engine/core/ReadContext.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

// Loads and caches the JSON assets under one assets folder. Each file is
// parsed once; everything that names it shares the one instance. Loading is
// strict: any problem throws an AssetError naming the file, the JSON pointer
// and what was expected. The database owns what it loads (see DataAsset for
// which handles share that ownership).
class AssetDatabase : public AssetResolver {
public:
    // An asset that names another while it is read (a nested template, a
    // reference) loads it then; such loads may chain at most this many files
    // deep, so a long chain is an error instead of exhausting the stack.
    static constexpr int maxLoadDepth = 64;

    explicit AssetDatabase(std::filesystem::path root);
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;
    ~AssetDatabase() override;

    // The database the game loads from: the most recently made one still alive.
    static AssetDatabase& Current();
    // The same, or null when none is alive.
    static AssetDatabase* TryCurrent();

    const std::filesystem::path& Root() const { return root; }

    // The asset at `path` (relative to the assets folder), loaded on first use.
    // The handle owns (see DataAsset).
    std::shared_ptr<DataAsset> Load(const std::string& path);
    template <typename T> std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(path));
    }
    // The scene named `name`, from "scenes/<name>.json"; "sandbox/<name>" is
    // "sandbox/<name>.json".
    std::shared_ptr<Template> LoadScene(const std::string& name);
    // Loads every asset file under the folder, lazy references (see
    // LazyAssetRef) resolved as they are read, so that a broken one is found
    // before anything plays. Returns the paths loaded, sorted.
    std::vector<std::string> LoadAll();
    // Whether LoadAll is running.
    bool LoadingEverything() const { return loadingEverything; }
    // Whether the asset at `path` has been loaded (and not forgotten).
    bool IsLoaded(const std::string& path) const;
    // Whether `database` has been made and not yet destroyed.
    static bool IsAlive(const AssetDatabase& database);

    // Drops the asset at `path` from the database, so that the next load
    // reads its file again (a tool that rewrites one file and loads it
    // anew). No handle to it may be held, and no other asset may name it:
    // both would dangle.
    void Forget(const std::string& path);

    // Makes the world load its scenes from this database.
    void ServeScenes(World& world);

    // Used while an asset is read, or later by a lazy reference: the
    // reference it gets does not own. Outside a load it is a load of its own,
    // checked and forgotten again on failure as Load's are.
    std::shared_ptr<DataAsset> Resolve(const std::string& path, const TypeInfo& expected,
                                       const ReadContext& context) override;

    // `path` checked to stay inside the assets folder; throws AssetError
    // (at `context`, if given) when it is absolute or climbs out. A file of
    // an overlay stands in for the asset it shadows.
    std::filesystem::path Locate(const std::string& path, const ReadContext* context) const;

    // Lays `folder` over the assets under `prefix` ("levels"): an asset path
    // "prefix/NAME" whose NAME is a file in `folder` is read from there, every
    // other path from the assets folder as before. Lets a tool play or check
    // files kept outside the assets folder (a level drafted elsewhere) that
    // name the shipped assets as ordinary level files do. Later overlays are
    // looked at first. Assets already loaded are not read again.
    void AddOverlay(const std::string& prefix, std::filesystem::path folder);

private:
    // Every asset loaded, kept together: handles that own share this.
    struct Store {
        std::vector<std::shared_ptr<DataAsset>> assets;
    };

    // Runs `find` as one load: when it is the outermost, what it read is
    // validated, or forgotten again if anything failed.
    DataAsset& Guarded(const std::function<DataAsset&()>& find);
    DataAsset& Find(const std::string& path);
    DataAsset& Parse(const std::string& path);
    DataAsset& Adopt(std::shared_ptr<DataAsset> asset, const std::string& path);
    void ValidateLoaded();

    struct Overlay {
        std::string prefix;
        std::filesystem::path folder;
    };

    std::filesystem::path root;
    std::vector<Overlay> overlays;
    std::shared_ptr<Store> store = std::make_shared<Store>();
    std::map<std::string, DataAsset*> cache;
    // Files being read, innermost last; a file met again there contains itself.
    std::vector<std::string> loading;
    // Assets read since the outermost load began, checked when it ends.
    std::vector<DataAsset*> unvalidated;
    bool loadingEverything = false;
};

} // namespace engine
