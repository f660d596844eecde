/*
 * Parses the JSON of a template or scene into ObjectModel trees with numbered references.
 * ParseTemplate first reads the roots recursively: ReadObject handles a plain object and passes
 * one with a "template" key to ReadNested, which copies the nested tree and adapts it. References
 * stay paths during this phase, since a target may come later in the file. Once all trees stand,
 * paths are collected, references checked and then given the pre-order numbers that placing relies
 * on. One object counter and the current depth run through the recursion to bound it.
 */
#include "engine/assets/TemplateParser.h"

#include "engine/core/Behaviour.h"
#include "engine/assets/FieldJson.h"
#include "engine/core/Reflection.h"

#include <algorithm>
#include <set>

namespace engine {
namespace {

const std::set<std::string, std::less<>> objectKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "transform", "components", "children"};
// There is no "transform" key here: a nested object keeps the kind of transform its own template
// gave it.
const std::set<std::string, std::less<>> nestedKeys = {"template",  "name",       "tag",      "layer",
                                                       "active",    "position",   "rotation", "scale",
                                                       "overrides", "components", "children"};

// A root has an empty parent path, so "Tank" stays "Tank", while "Tank" and "Turret" give
// "Tank/Turret".
std::string JoinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

const Json& RequireObject(const Json& json, const ReadContext& context) {
    if (!json.is_object()) {
        context.Fail("expected an object, found " + DescribeJsonType(json));
    }
    return json;
}

void CheckKeys(const Json& json, const std::set<std::string, std::less<>>& allowed,
               const ReadContext& context, const char* what) {
    for (const auto& [key, value] : json.items()) {
        if (!allowed.contains(key)) {
            context.Child(key).Fail("unknown key \"" + key + "\" of " + what);
        }
    }
}

// Reads `key` into `value` when the object has it; returns whether it did.
template <typename V>
bool ReadOptional(const Json& json, const char* key, const ReadContext& context, V& value) {
    // A missing key leaves `value` untouched, which keeps the defaults of ObjectModel, or the
    // nested root's values when a nested object is read.
    if (!json.contains(key)) {
        return false;
    }
    ReadContext at = context.Child(key);
    FieldCodec<V>::Read(value, json[key], at);
    return true;
}

// Reads the keys shared by plain and nested objects: name, tag, layer, active, pose.
void ReadObjectHeader(const Json& json, ReadContext& context, ObjectModel& model, bool nameRequired) {
    // A nested object may leave out its name because the model already carries the one of the
    // nested root.
    if (!ReadOptional(json, "name", context, model.name) && nameRequired) {
        context.Fail("a scene object needs a \"name\"");
    }
    // Paths are split at '/', so a name holding one could not be found again by path.
    if (model.name.empty() || model.name.find('/') != std::string::npos) {
        context.Fail("an object name must be non-empty and contain no '/', found \"" + model.name + "\"");
    }
    ReadOptional(json, "tag", context, model.tag);
    if (ReadOptional(json, "layer", context, model.layer) && (model.layer < 0 || model.layer > 31)) {
        context.Child("layer").Fail("expected a layer from 0 to 31");
    }
    ReadOptional(json, "active", context, model.active);
    ReadOptional(json, "position", context, model.position);
    ReadOptional(json, "rotation", context, model.rotation);
    ReadOptional(json, "scale", context, model.scale);
}

// Makes a separate prototype with the same field values. Copying a ComponentModel copies just the
// shared pointer, so both models would otherwise change together.
std::shared_ptr<Component> ClonePrototype(const ComponentModel& model) {
    std::shared_ptr<Component> copy = model.type->makeComponent();
    CopyFields(*model.type, Instance{.component = model.prototype.get()}, Instance{.component = copy.get()});
    return copy;
}

ComponentModel ReadComponent(const Json& json, ReadContext& context) {
    RequireObject(json, context);
    if (!json.contains("type") || !json["type"].is_string()) {
        context.Fail("a component needs a \"type\" naming its class");
    }
    const std::string typeName = json["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    if (type == nullptr || type->kind != TypeKind::Component) {
        context.Child("type").Fail("unknown component class \"" + typeName + "\"");
    }
    // A class that cannot be created is registered without a factory, and calling the empty one
    // would fail without naming the place in the file.
    if (!type->makeComponent) {
        context.Child("type").Fail("the component class \"" + typeName + "\" is abstract");
    }
    ComponentModel model;
    model.type = type;
    model.prototype = type->makeComponent();
    auto* behaviour = dynamic_cast<Behaviour*>(model.prototype.get());
    // The key is tried first. Without it a Behaviour keeps the state its class starts in, and
    // other components keep the model's default of true.
    if (!ReadOptional(json, "enabled", context, model.enabled) && behaviour != nullptr) {
        model.enabled = behaviour->Enabled();
    }
    // A copy of the context, so that slot paths start anew at this component and its references
    // land in its own map, while the caller's context stays as it was.
    ReadContext fields = context;
    fields.slotPath.clear();
    fields.references = &model.references;
    ReadFields(*type, Instance{.component = model.prototype.get()}, json, fields, {"type", "enabled"});
    return model;
}

// References written inside a nested template are relative to its own root;
// the outer file names that root `embeddedPath`.
void Rebase(ObjectModel& model, const std::string& nestedRootName, const std::string& embeddedPath) {
    // With nested root "Gun" embedded as "Tank/Weapon", "Gun/Barrel" splits into "Gun" and
    // "/Barrel" and becomes "Tank/Weapon/Barrel". Plain "Gun" has no slash, so the rest is empty
    // and it becomes "Tank/Weapon".
    for (ComponentModel& component : model.components) {
        for (auto& [slot, reference] : component.references) {
            const std::size_t slash = reference.objectPath.find('/');
            const std::string rest = slash == std::string::npos ? "" : reference.objectPath.substr(slash);
            if (reference.objectPath.substr(0, slash) == nestedRootName) {
                reference.objectPath = embeddedPath + rest;
            }
        }
    }
    for (ObjectModel& child : model.children) {
        Rebase(child, nestedRootName, embeddedPath);
    }
}

// Walks down one name at a time: "Arm/Hand" looks for "Arm" among the root's children, then "Hand"
// among those of Arm. An empty path gives the root itself, an unknown name null. Among siblings of
// the same name the first one wins.
ObjectModel* FindModel(ObjectModel& root, std::string_view relativePath) {
    ObjectModel* node = &root;
    while (!relativePath.empty() && node != nullptr) {
        const std::size_t slash = relativePath.find('/');
        const std::string_view step = relativePath.substr(0, slash);
        auto match =
            std::ranges::find_if(node->children, [&](const ObjectModel& c) { return c.name == step; });
        node = match != node->children.end() ? &*match : nullptr;
        relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
    }
    return node;
}

// Overrides are nested as object path, then component class, then fields. Paths are relative to
// the nested root, which itself is written ".".
void ApplyOverrides(const Json& overrides, ReadContext& context, ObjectModel& root) {
    RequireObject(overrides, context);
    for (const auto& [path, byComponent] : overrides.items()) {
        ReadContext at = context.Child(path);
        ObjectModel* target = FindModel(root, path == "." ? "" : path);
        if (target == nullptr) {
            at.Fail("the nested template has no object \"" + path + "\"");
        }
        RequireObject(byComponent, at);
        for (const auto& entry : byComponent.items()) {
            const std::string& typeName = entry.key();
            const Json& fields = entry.value();
            ReadContext componentAt = at.Child(typeName);
            // Matches the exact class name and takes the first such component; a class derived
            // from the named one does not match.
            auto component = std::ranges::find_if(
                target->components, [&](const ComponentModel& c) { return c.type->name == typeName; });
            if (component == target->components.end()) {
                componentAt.Fail("the object \"" + path + "\" has no " + typeName + " to override");
            }
            RequireObject(fields, componentAt);
            // The prototype is still shared with the nested template and every other tree copied
            // from it, so the fields must be read into a clone or the override would show up there
            // too.
            component->prototype = ClonePrototype(*component);
            // An overridden field's references are replaced whole, also by null or a shorter list.
            std::erase_if(component->references, [&](const auto& reference) {
                // The field is the part of the slot path before the first '/'. Overriding "doors"
                // drops "doors/0/target" and "doors/1/target" but keeps "door".
                const std::string field = reference.first.substr(0, reference.first.find('/'));
                return fields.contains(field);
            });
            ReadContext fieldContext = componentAt;
            fieldContext.slotPath.clear();
            // New references join those left in the component's map, so later steps treat
            // inherited and overridden ones alike.
            fieldContext.references = &component->references;
            ReadFields(*component->type, Instance{.component = component->prototype.get()}, fields,
                       fieldContext, {"enabled"});
            // The enabled flag belongs to the model, so it is read here and not with the
            // prototype's fields.
            ReadOptional(fields, "enabled", componentAt, component->enabled);
        }
    }
}

// Declared ahead because ReadContents and ReadObject call each other. `depth` is 1 for a root, and
// `objects` is the running count for the whole file.
ObjectModel ReadObject(const Json& json, ReadContext& context, const std::string& parentPath, int depth,
                       std::size_t& objects);

// Appends the object's "components" and "children" to `model` (after those a
// nested template already brought, so its child order stays as it was).
void ReadContents(const Json& json, ReadContext& context, const std::string& path, int depth, std::size_t& objects,
                  ObjectModel& model) {
    if (json.contains("components")) {
        ReadContext at = context.Child("components");
        if (!json["components"].is_array()) {
            at.Fail("expected an array of components");
        }
        for (std::size_t i = 0; i < json["components"].size(); ++i) {
            ReadContext componentAt = at.Child(std::to_string(i));
            model.components.push_back(ReadComponent(json["components"][i], componentAt));
        }
    }
    if (json.contains("children")) {
        ReadContext at = context.Child("children");
        if (!json["children"].is_array()) {
            at.Fail("expected an array of scene objects");
        }
        for (std::size_t i = 0; i < json["children"].size(); ++i) {
            ReadContext childAt = at.Child(std::to_string(i));
            // `path` is this object's own path and becomes the parent path of its children.
            model.children.push_back(ReadObject(json["children"][i], childAt, path, depth + 1, objects));
        }
    }
}

// Counts `added` objects (a nested template brings all of its own) and
// stops the read as soon as the file holds more than a template may.
void CountObjects(std::size_t& objects, std::size_t added, const ReadContext& context) {
    // Exactly maxTemplateObjects still passes. The running total is shared, so many small nested
    // templates reach the limit just as one large one does.
    objects += added;
    if (objects > maxTemplateObjects) {
        context.Fail("the file holds more than " + std::to_string(maxTemplateObjects) +
                     " scene objects (nested templates included)");
    }
}

// Called before an object's children are read, so it also bounds how deep the reading functions
// recurse.
void CheckDepth(int depth, const ReadContext& context) {
    if (depth > maxObjectDepth) {
        context.Fail("scene objects nest deeper than " + std::to_string(maxObjectDepth) + " levels");
    }
}

// How many levels of objects the model spans (1 for an object without children).
int DepthOf(const ObjectModel& model) {
    int deepest = 0;
    for (const ObjectModel& child : model.children) {
        deepest = std::max(deepest, DepthOf(child));
    }
    return deepest + 1;
}

ObjectModel ReadNested(const Json& json, ReadContext& context, const std::string& parentPath, int depth,
                       std::size_t& objects) {
    CheckKeys(json, nestedKeys, context, "a nested template");
    ReadContext templateAt = context.Child("template");
    AssetRef<Template> nested;
    FieldCodec<AssetRef<Template>>::Read(nested, json["template"], templateAt);
    // One root is required because the nested tree takes the place of a single object here. A
    // scene is refused even when it has just one.
    if (!nested || nested->isScene || nested->roots.size() != 1) {
        templateAt.Fail("expected an object template with one root");
    }
    // The nested root sits at `depth` itself, hence the minus one: at depth 3 a nested tree of 2
    // levels fills levels 3 and 4, and 3 + 2 - 1 = 4.
    CheckDepth(depth + DepthOf(nested->roots.front()) - 1, templateAt);
    // The nested template was compiled when it was parsed, so its count already includes templates
    // nested inside it.
    CountObjects(objects, nested->objectCount, templateAt);
    // Copies the whole tree, but the component prototypes remain shared with the nested asset.
    ObjectModel model = nested->roots.front();
    // Kept before the header is read, which may rename the root; Rebase needs the old name to
    // recognise the nested references.
    const std::string nestedRootName = model.name;
    // Pose and identity given here replace the nested root's own.
    ReadObjectHeader(json, context, model, false);
    const std::string path = JoinPath(parentPath, model.name);
    // Must come before the overrides and added contents are read. Their references are already
    // paths of this file, and one that happens to start with the nested root's name would be
    // rewritten by mistake.
    Rebase(model, nestedRootName, path);
    if (json.contains("overrides")) {
        ReadContext at = context.Child("overrides");
        at.slotPath.clear();
        ApplyOverrides(json["overrides"], at, model);
    }
    // Comes last, so overrides can name only what the nested template brought, not what is added
    // here.
    ReadContents(json, context, path, depth, objects, model);
    return model;
}

ObjectModel ReadObject(const Json& json, ReadContext& context, const std::string& parentPath, int depth,
                       std::size_t& objects) {
    RequireObject(json, context);
    CheckDepth(depth, context);
    if (json.contains("template")) {
        return ReadNested(json, context, parentPath, depth, objects);
    }
    CountObjects(objects, 1, context);
    CheckKeys(json, objectKeys, context, "a scene object");
    ObjectModel model;
    ReadObjectHeader(json, context, model, true);
    const std::string path = JoinPath(parentPath, model.name);
    if (json.contains("transform")) {
        ReadContext at = context.Child("transform");
        model.transformKind = ReadComponent(json["transform"], at);
        // Looked up once, on the first object with a "transform", and kept for later reads.
        static const TypeInfo* plain = TypeRegistry::Global().Find("Transform");
        // Placing casts the made component to Transform without a check of its own, so other
        // classes have to be refused here.
        if (plain == nullptr || !model.transformKind->type->IsA(*plain)) {
            at.Child("type").Fail("expected a kind of Transform, found " + model.transformKind->type->name);
        }
    }
    ReadContents(json, context, path, depth, objects, model);
    return model;
}

void CollectPaths(const ObjectModel& model, const std::string& parentPath,
                  std::map<std::string, const ObjectModel*>& paths) {
    const std::string path = JoinPath(parentPath, model.name);
    // The first object with a path keeps it, as in IndexPaths, so a reference to a repeated path
    // is checked against the same object it is later numbered to.
    paths.try_emplace(path, &model);
    for (const ObjectModel& child : model.children) {
        CollectPaths(child, path, paths);
    }
}

// Numbers the objects in pre-order (the order placing builds them) and
// points every reference at its target's number; counts what a copy holds.
void Compile(ObjectModel& model, const std::map<std::string, int>& indices, Template& into) {
    // Adds to the counts already in `into`, which therefore has to start at zero.
    ++into.objectCount;
    into.componentCount += model.components.size() + (model.transformKind ? 1 : 0);
    const auto compile = [&](ComponentModel& component) {
        for (auto& [slot, reference] : component.references) {
            // References from a nested template arrive with numbers from their own file; these are
            // replaced by numbers valid in this one.
            reference.objectIndex = indices.at(reference.objectPath);
        }
    };
    if (model.transformKind) {
        compile(*model.transformKind);
    }
    std::ranges::for_each(model.components, compile);
    for (ObjectModel& child : model.children) {
        Compile(child, indices, into);
    }
}

void IndexPaths(const ObjectModel& model, const std::string& parentPath, std::map<std::string, int>& indices,
                int& next) {
    const std::string path = JoinPath(parentPath, model.name);
    // The number advances even when the path is taken, because placing still builds that object.
    // Roots "A", "A", "B" give A 0 and B 2, which is where B stands in the placed list.
    indices.try_emplace(path, next++);
    for (const ObjectModel& child : model.children) {
        IndexPaths(child, path, indices, next);
    }
}

void CheckReferences(const ObjectModel& model, const std::map<std::string, const ObjectModel*>& paths,
                     const std::string& file) {
    for (const ComponentModel& component : model.components) {
        for (const auto& [slot, reference] : component.references) {
            auto target = paths.find(reference.objectPath);
            if (target == paths.end()) {
                // Thrown directly with the pointer saved in the reference, since the context that
                // read it is gone by now.
                throw AssetError(file, reference.pointer,
                                 "no object \"" + reference.objectPath + "\" in this file");
            }
            const TypeInfo* wanted = reference.componentType;
            const std::optional<ComponentModel>& kind = target->second->transformKind;
            // A null type means the object alone is wanted. "Transform" fits any object, as each
            // has one. Otherwise the object's kind of transform or one of its components must be
            // of the wanted class or derived from it.
            const bool fits =
                wanted == nullptr || wanted->name == "Transform" || (kind && kind->type->IsA(*wanted)) ||
                std::ranges::any_of(target->second->components,
                                    [&](const ComponentModel& c) { return c.type->IsA(*wanted); });
            if (!fits) {
                throw AssetError(file, reference.pointer,
                                 "the object \"" + reference.objectPath + "\" has no " + wanted->name);
            }
        }
    }
    for (const ObjectModel& child : model.children) {
        CheckReferences(child, paths, file);
    }
}

} // namespace

// Expects a fresh Template, as roots are appended to it. Any type other than "Scene" is read as an
// object template with a single "root".
void ParseTemplate(const Json& document, ReadContext& context, Template& into) {
    const std::string type = document.value("type", "");
    into.isScene = type == "Scene";
    // Counts over all roots together, so the limit holds for the file and not for each root.
    std::size_t objects = 0;
    if (into.isScene) {
        CheckKeys(document, {"type", "name", "objects"}, context, "a scene");
        if (!ReadOptional(document, "name", context, into.sceneName)) {
            context.Fail("a scene needs a \"name\"");
        }
        ReadContext objectsAt = context.Child("objects");
        if (!document.contains("objects") || !document["objects"].is_array()) {
            objectsAt.Fail("expected an array of scene objects");
        }
        for (std::size_t i = 0; i < document["objects"].size(); ++i) {
            ReadContext at = objectsAt.Child(std::to_string(i));
            into.roots.push_back(ReadObject(document["objects"][i], at, "", 1, objects));
        }
    } else {
        CheckKeys(document, {"type", "root"}, context, "a template");
        ReadContext rootAt = context.Child("root");
        if (!document.contains("root")) {
            context.Fail("a template needs a \"root\" object");
        }
        into.roots.push_back(ReadObject(document["root"], rootAt, "", 1, objects));
    }
    // Starts only when the last root is in place: the map points into `into.roots`, which moves
    // its objects as it grows, and a reference may name a root further down.
    std::map<std::string, const ObjectModel*> paths;
    for (const ObjectModel& root : into.roots) {
        CollectPaths(root, "", paths);
    }
    for (const ObjectModel& root : into.roots) {
        CheckReferences(root, paths, context.file);
    }
    std::map<std::string, int> indices;
    // Numbering runs on across the roots: if the first holds 3 objects it takes 0 to 2 and the
    // second root gets 3, matching the single object list filled when all roots are placed.
    int next = 0;
    for (const ObjectModel& root : into.roots) {
        IndexPaths(root, "", indices, next);
    }
    for (ObjectModel& root : into.roots) {
        Compile(root, indices, into);
    }
}

} // namespace engine
