/*
 * Loads JSON assets by path, keeps one instance of each and resolves the references between them.
 * Load and Resolve normalise the path and go through Guarded to Find, which answers from the cache
 * or calls Parse. The store owns the assets, while the cache and the list of unvalidated assets
 * hold plain pointers into it, so the three must be kept in step. Nested references re-enter
 * through Resolve while `loading` holds the paths being parsed. Validation waits until the
 * outermost load has read everything it needs, and a failure there undoes what that load added.
 */
#include "engine/assets/AssetDatabase.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateParser.h"
#include "engine/core/Assert.h"
#include "engine/core/AtomicFile.h"
#include "engine/assets/FieldJson.h"
#include "engine/json/JsonReader.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {
namespace {
// Live databases in the order they were made; the last is the current one.
std::vector<AssetDatabase*> liveDatabases;

// Works on the text alone, so "a/./b.json" and "a/c/../b.json" both become the key "a/b.json".
std::string Normalise(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().generic_string();
}

// A handle to an asset of the store that does not own it.
template <typename T> std::shared_ptr<T> Borrowed(T& asset) {
    // The aliasing constructor with an empty owner gives a non-null pointer that counts no
    // references.
    return std::shared_ptr<T>(std::shared_ptr<void>(), &asset);
}
} // namespace

AssetDatabase::AssetDatabase(std::filesystem::path root) : root(std::move(root)) {
    liveDatabases.push_back(this);
}

AssetDatabase::~AssetDatabase() {
    // If this was the current database, the one made before it among those still alive becomes
    // current again.
    std::erase(liveDatabases, this);
}

AssetDatabase& AssetDatabase::Current() {
    ENGINE_ASSERT(!liveDatabases.empty(), "no AssetDatabase exists; the app or test must make one");
    return *liveDatabases.back();
}

AssetDatabase* AssetDatabase::TryCurrent() {
    return liveDatabases.empty() ? nullptr : liveDatabases.back();
}

std::filesystem::path AssetDatabase::Locate(const std::string& path, const ReadContext* context) const {
    const std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
    const std::string text = relative.generic_string();
    // Tested after normalising, so "a/../../b.json" is caught as "../b.json", while "a/../b.json"
    // stays inside and passes.
    const bool escapes = path.empty() || relative.is_absolute() || relative.has_root_name() || text == ".." ||
                         text.starts_with("../");
    if (escapes) {
        const std::string problem =
            "the asset path \"" + path + "\" must be relative and stay inside the assets folder";
        if (context != nullptr) {
            context->Fail(problem);
        }
        throw AssetError(path, "", problem);
    }
    // Searched from the newest, so the overlay added last wins. With prefix "ui/", the path
    // "ui/hud.json" is looked for as "hud.json" in the overlay's folder; if no regular file is
    // there, older overlays and then the root get their turn.
    for (auto overlay = overlays.rbegin(); overlay != overlays.rend(); ++overlay) {
        if (text.starts_with(overlay->prefix)) {
            std::filesystem::path shadowing = overlay->folder / text.substr(overlay->prefix.size());
            std::error_code error;
            if (std::filesystem::is_regular_file(shadowing, error)) {
                return shadowing;
            }
        }
    }
    return root / relative;
}

void AssetDatabase::AddOverlay(const std::string& prefix, std::filesystem::path folder) {
    // Give the prefix without a trailing slash, since one is added here. It keeps "ui" from
    // matching "uikit/a.json".
    overlays.push_back({Normalise(prefix) + "/", std::move(folder)});
}

std::shared_ptr<DataAsset> AssetDatabase::Load(const std::string& path) {
    DataAsset& asset = Guarded([&]() -> DataAsset& { return Find(Normalise(path)); });
    // The handle shares ownership of the whole store, so the assets this one refers to stay alive
    // with it, even after the database is gone.
    return std::shared_ptr<DataAsset>(store, &asset);
}

DataAsset& AssetDatabase::Guarded(const std::function<DataAsset&()>& find) {
    // An empty `loading` means no file is being parsed further up the call stack. Nested calls
    // neither validate nor clean up; they pass the exception on to the outermost one.
    const bool outermost = loading.empty();
    const std::size_t firstNew = unvalidated.size();
    try {
        DataAsset& asset = find();
        if (outermost) {
            ValidateLoaded();
        }
        return asset;
    } catch (...) {
        // What this load read is forgotten and freed, so loading it again reports the error again and a
        // database that lives on keeps nothing of it.
        if (outermost) {
            for (std::size_t i = firstNew; i < unvalidated.size(); ++i) {
                // Matched by pointer rather than path, because Parse may already have removed the
                // cache entry of the asset that failed.
                std::erase_if(cache, [&](const auto& entry) { return entry.second == unvalidated[i]; });
                std::erase_if(store->assets, [&](const auto& kept) { return kept.get() == unvalidated[i]; });
            }
            unvalidated.resize(firstNew);
        }
        throw;
    }
}

bool AssetDatabase::IsLoaded(const std::string& path) const {
    return cache.contains(Normalise(path));
}

// Compares addresses without reading the object, so it can be asked about a database that may have
// been destroyed.
bool AssetDatabase::IsAlive(const AssetDatabase& database) {
    return std::ranges::find(liveDatabases, &database) != liveDatabases.end();
}

DataAsset& AssetDatabase::Find(const std::string& path) {
    if (auto cached = cache.find(path); cached != cache.end()) {
        return *cached->second;
    }
    return Parse(path);
}

// Enters the asset in the store, the cache and the unvalidated list together; Guarded relies on
// the last to find what a failed load must take back. The path must be normalised, as it becomes
// the cache key.
DataAsset& AssetDatabase::Adopt(std::shared_ptr<DataAsset> asset, const std::string& path) {
    asset->SetAssetPath(path);
    asset->SetKeeper(store);
    store->assets.push_back(asset);
    cache[path] = asset.get();
    unvalidated.push_back(asset.get());
    return *asset;
}

DataAsset& AssetDatabase::Parse(const std::string& path) {
    const std::filesystem::path file = Locate(path, nullptr);
    // Reached only on a cache miss. A template is adopted after it is parsed, so if A nests B and
    // B nests A, `loading` holds A and B when A comes up again and the cycle is found here.
    if (std::ranges::find(loading, path) != loading.end()) {
        throw AssetError(path, "", "the template contains itself (a cycle of nested templates)");
    }
    if (loading.size() >= static_cast<std::size_t>(maxLoadDepth)) {
        throw AssetError(path, "",
                         "assets load each other more than " + std::to_string(maxLoadDepth) + " files deep");
    }
    const Result<std::string, ReadError> read = ReadWholeFile(file);
    if (!read) {
        throw AssetError(path, "", read.Error().message);
    }
    const Result<Json, JsonReadError> parsed = ReadJson(*read);
    if (!parsed) {
        throw AssetError(path, parsed.Error().pointer, "not valid JSON at " + parsed.Error().Describe());
    }
    const Json& document = *parsed;
    ReadContext context;
    context.file = path;
    context.assets = this;
    if (!document.is_object() || !document.contains("type") || !document["type"].is_string()) {
        context.Fail("an asset is a JSON object with a \"type\" naming its class");
    }
    const std::string typeName = document["type"].get<std::string>();
    loading.push_back(path);
    // Pops the path on every way out, exceptions included. A path left behind would make later
    // loads look nested and never validate.
    struct Done {
        std::vector<std::string>& loading;
        ~Done() { loading.pop_back(); }
    } done{loading};

    if (typeName == "Template" || typeName == "Scene") {
        auto parsedTemplate = std::make_shared<Template>();
        parsedTemplate->SetAssetPath(path);
        ParseTemplate(document, context, *parsedTemplate);
        // Adopted only once complete, so nothing can get hold of a half-read template through the
        // cache.
        return Adopt(std::move(parsedTemplate), path);
    }
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    if (type == nullptr || type->kind != TypeKind::DataAsset || !type->makeDataAsset) {
        context.Child("type").Fail("unknown data asset class \"" + typeName + "\"");
    }
    // Adopted before its fields are read, so assets may refer to each other in a ring.
    DataAsset& asset = Adopt(type->makeDataAsset(), path);
    try {
        ReadFields(*type, Instance{.asset = &asset}, document, context, {"type"});
        // Runs after this asset's own fields are read, but in a ring another asset may still be
        // incomplete. Checks that depend on other assets belong in Validate.
        asset.OnLoaded(context);
    } catch (...) {
        // Drops the half-read asset from the cache at once; the store keeps the object until the
        // outermost Guarded frees it.
        cache.erase(path);
        throw;
    }
    return asset;
}

void AssetDatabase::ValidateLoaded() {
    // Validation may load more, which adds to the list; index, do not iterate.
    for (std::size_t i = 0; i < unvalidated.size(); ++i) {
        ReadContext context;
        context.file = unvalidated[i]->AssetPath();
        context.assets = this;
        unvalidated[i]->Validate(context);
    }
    // Cleared only after the whole loop has passed: if a Validate throws, Guarded still needs the
    // list to undo the load.
    unvalidated.clear();
}

std::shared_ptr<Template> AssetDatabase::LoadScene(const std::string& name) {
    // Sandbox scenes live in their own folder: "sandbox/physics" is sandbox/physics.json.
    constexpr std::string_view SandboxPrefix = "sandbox/";
    const bool sandbox = name.starts_with(SandboxPrefix);
    const std::string bare = sandbox ? name.substr(SandboxPrefix.size()) : name;
    const std::string folder = sandbox ? "sandbox/" : "scenes/";
    // Tested after the sandbox prefix is removed, so "sandbox/physics" passes while "sandbox/a/b"
    // and "levels/a" are refused.
    if (bare.empty() || bare.find_first_of("/\\") != std::string::npos || bare.starts_with(".")) {
        throw AssetError(folder + bare + ".json", "", "a scene name cannot contain path separators");
    }
    const std::string path = folder + bare + ".json";
    auto scene = std::dynamic_pointer_cast<Template>(Load(path));
    // Scenes and ordinary templates share the Template class, so the cast alone does not tell them
    // apart.
    if (!scene || !scene->isScene) {
        throw AssetError(path, "/type", "expected a Scene");
    }
    if (scene->sceneName != bare) {
        throw AssetError(path, "/name",
                         "the scene is named \"" + scene->sceneName + "\", expected \"" + bare + "\"");
    }
    return scene;
}

std::vector<std::string> AssetDatabase::LoadAll() {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            paths.push_back(std::filesystem::relative(entry.path(), root).generic_string());
        }
    }
    // Directory iteration has no fixed order; sorting makes the load order, and so the first error
    // reported, repeatable.
    std::ranges::sort(paths);
    loadingEverything = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{loadingEverything};
    for (const std::string& path : paths) {
        // Only the root is listed, but Load goes through Locate, so an overlay's file can still
        // stand in for a listed one. The first failure ends the run, and assets from earlier paths
        // stay loaded.
        Load(path);
    }
    return paths;
}

void AssetDatabase::Forget(const std::string& path) {
    const auto cached = cache.find(Normalise(path));
    if (cached == cache.end()) {
        return;
    }
    // Copied out first, because erasing the cache entry invalidates the iterator.
    const DataAsset* asset = cached->second;
    cache.erase(cached);
    std::erase_if(store->assets, [&](const auto& kept) { return kept.get() == asset; });
}

void AssetDatabase::ServeScenes(World& world) {
    // The callback holds a plain pointer to this database, which must therefore outlive the
    // world's use of it. The scene's handle lasts until InstantiateAll returns.
    world.SetSceneSource(
        [this](World& target, const std::string& name) { InstantiateAll(target, *LoadScene(name)); });
}

std::shared_ptr<DataAsset> AssetDatabase::Resolve(const std::string& path, const TypeInfo& expected,
                                                  const ReadContext& context) {
    // Called only for its check: with the context passed in, a bad path is reported at the field
    // that holds it.
    Locate(path, &context);
    DataAsset& asset = Guarded([&]() -> DataAsset& {
        try {
            return Find(Normalise(path));
        } catch (const AssetError& error) {
            // An error about this file as a whole, such as one that cannot be read, is reported
            // again at the referring field. An error with a pointer already names a place inside a
            // file and passes unchanged. Doing this inside the callback lets Guarded clean up
            // after either.
            if (error.file == Normalise(path) && error.pointer.empty()) {
                context.Fail("cannot load \"" + path + "\": " + error.problem);
            }
            throw;
        }
    });
    if (!expected.isInstance(&asset)) {
        const TypeInfo* actual = TypeRegistry::Global().Of(asset);
        context.Fail("\"" + path + "\" is a " + (actual != nullptr ? actual->name : std::string("Template")) +
                     ", expected a " + expected.name);
    }
    // References between assets do not own their target. If one held the store, the store would
    // own an asset that in turn kept the store alive, and neither would be freed.
    return Borrowed(asset);
}

} // namespace engine
