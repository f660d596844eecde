#include "engine/assets/AssetDatabase.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateParser.h"
#include "engine/core/Assert.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {
namespace {
AssetDatabase* currentDatabase = nullptr;

std::string Normalise(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().generic_string();
}
} // namespace

AssetDatabase::AssetDatabase(std::filesystem::path root)
    : root(std::move(root)), previousCurrent(currentDatabase) {
    currentDatabase = this;
}

AssetDatabase::~AssetDatabase() {
    if (currentDatabase == this) {
        currentDatabase = previousCurrent;
    }
}

AssetDatabase& AssetDatabase::Current() {
    ENGINE_ASSERT(currentDatabase != nullptr, "no AssetDatabase exists; the app or test must make one");
    return *currentDatabase;
}

std::filesystem::path AssetDatabase::Locate(const std::string& path, const ReadContext* context) const {
    const std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
    const std::string text = relative.generic_string();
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
    return root / relative;
}

std::shared_ptr<DataAsset> AssetDatabase::Load(const std::string& path) {
    const std::string key = Normalise(path);
    if (auto cached = cache.find(key); cached != cache.end()) {
        return cached->second;
    }
    return Parse(key);
}

std::shared_ptr<DataAsset> AssetDatabase::Parse(const std::string& path) {
    const std::filesystem::path file = Locate(path, nullptr);
    if (loading.contains(path)) {
        throw AssetError(path, "", "the template contains itself (a cycle of nested templates)");
    }
    ReadResult read = ReadWholeFile(file);
    if (!read.contents) {
        throw AssetError(path, "", read.error ? read.error->message : "cannot be read");
    }
    Json document;
    try {
        document = Json::parse(*read.contents);
    } catch (const Json::parse_error& error) {
        throw AssetError(path, "", std::string("not valid JSON: ") + error.what());
    }
    ReadContext context;
    context.file = path;
    context.assets = this;
    if (!document.is_object() || !document.contains("type") || !document["type"].is_string()) {
        context.Fail("an asset is a JSON object with a \"type\" naming its class");
    }
    const std::string typeName = document["type"].get<std::string>();
    loading.insert(path);
    struct Done {
        std::set<std::string>& loading;
        const std::string& path;
        ~Done() { loading.erase(path); }
    } done{loading, path};

    if (typeName == "Template" || typeName == "Scene") {
        auto parsed = std::make_shared<Template>();
        parsed->SetAssetPath(path);
        ParseTemplate(document, context, *parsed);
        cache[path] = parsed;
        return parsed;
    }
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    if (type == nullptr || type->kind != TypeKind::DataAsset || !type->makeDataAsset) {
        context.Child("type").Fail("unknown data asset class \"" + typeName + "\"");
    }
    std::shared_ptr<DataAsset> asset = type->makeDataAsset();
    asset->SetAssetPath(path);
    // Cached before its fields are read, so assets may refer to each other in a ring.
    cache[path] = asset;
    try {
        ReadFields(*type, Instance{.asset = asset.get()}, document, context, {"type"});
        asset->OnLoaded(context);
    } catch (...) {
        cache.erase(path);
        throw;
    }
    return asset;
}

std::shared_ptr<Template> AssetDatabase::LoadScene(const std::string& name) {
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.starts_with(".")) {
        throw AssetError("scenes/" + name + ".json", "", "a scene name cannot contain path separators");
    }
    const std::string path = "scenes/" + name + ".json";
    auto scene = std::dynamic_pointer_cast<Template>(Load(path));
    if (!scene || !scene->isScene) {
        throw AssetError(path, "/type", "expected a Scene");
    }
    if (scene->sceneName != name) {
        throw AssetError(path, "/name",
                         "the scene is named \"" + scene->sceneName + "\", expected \"" + name + "\"");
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
    std::ranges::sort(paths);
    for (const std::string& path : paths) {
        Load(path);
    }
    return paths;
}

void AssetDatabase::ServeScenes(World& world) {
    world.SetSceneSource(
        [this](World& target, const std::string& name) { InstantiateAll(target, *LoadScene(name)); });
}

std::shared_ptr<DataAsset> AssetDatabase::Resolve(const std::string& path, const TypeInfo& expected,
                                                  const ReadContext& context) {
    Locate(path, &context);
    std::shared_ptr<DataAsset> asset;
    try {
        asset = Load(path);
    } catch (const AssetError& error) {
        if (error.file == Normalise(path) && error.pointer.empty()) {
            context.Fail("cannot load \"" + path + "\": " + error.problem);
        }
        throw;
    }
    if (!expected.isInstance(asset.get())) {
        const TypeInfo* actual = TypeRegistry::Global().Of(*asset);
        context.Fail("\"" + path + "\" is a " + (actual != nullptr ? actual->name : std::string("Template")) +
                     ", expected a " + expected.name);
    }
    return asset;
}

} // namespace engine
