#include "engine/assets/Instantiate.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Reflection.h"

#include <map>

namespace engine {
namespace {

struct MadeComponent {
    Component* component;
    const ComponentModel* model;
};

// Builds the objects and components of one model subtree, hooks held back.
SceneObject& Build(World& world, const ObjectModel& model, Transform* parent, const std::string& parentPath,
                   std::map<std::string, SceneObject*>& byPath, std::vector<MadeComponent>& made) {
    SceneObject& object = world.CreateObject(model.name, parent);
    const std::string path = parentPath.empty() ? model.name : parentPath + "/" + model.name;
    byPath.try_emplace(path, &object);
    object.SetTag(model.tag);
    object.SetLayer(model.layer);
    object.SetActive(model.active);
    if (model.transformKind) {
        std::unique_ptr<Component> kind = model.transformKind->type->makeComponent();
        CopyFields(*model.transformKind->type, Instance{.component = model.transformKind->prototype.get()},
                   Instance{.component = kind.get()});
        HoldFieldAssets(*model.transformKind->type, Instance{.component = kind.get()});
        object.ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(kind.release())));
        made.push_back({&object.GetTransform(), &*model.transformKind});
    }
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(model.position);
    transform.SetLocalRotation(model.rotation);
    transform.SetLocalScale(model.scale);
    for (const ComponentModel& componentModel : model.components) {
        std::unique_ptr<Component> component = componentModel.type->makeComponent();
        CopyFields(*componentModel.type, Instance{.component = componentModel.prototype.get()},
                   Instance{.component = component.get()});
        // The prototype's asset references do not own; the placed copy's do.
        HoldFieldAssets(*componentModel.type, Instance{.component = component.get()});
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
            behaviour->SetEnabled(componentModel.enabled);
        }
        made.push_back({&object.Attach(std::move(component)), &componentModel});
    }
    for (const ObjectModel& child : model.children) {
        Build(world, child, &transform, path, byPath, made);
    }
    return object;
}

void Remap(const std::vector<MadeComponent>& made, const std::map<std::string, SceneObject*>& byPath,
           const Template& source) {
    for (const MadeComponent& entry : made) {
        VisitFieldReferences(
            *entry.model->type, Instance{.component = entry.component}, "",
            [&](const std::string& slotPath, ReferenceSlot& slot) {
                auto reference = entry.model->references.find(slotPath);
                if (reference == entry.model->references.end()) {
                    return;
                }
                auto target = byPath.find(reference->second.objectPath);
                SceneObject* object = target != byPath.end() ? target->second : nullptr;
                if (object == nullptr || !slot.Assign(object, reference->second.componentType)) {
                    throw AssetError(source.AssetPath(), reference->second.pointer,
                                     "no object or component fits \"" + reference->second.objectPath + "\"");
                }
            });
    }
}

std::vector<SceneObject*> Place(World& world, const Template& source, Transform* parent, bool allRoots) {
    std::vector<SceneObject*> placed;
    std::map<std::string, SceneObject*> byPath;
    std::vector<MadeComponent> made;
    World::ConstructionScope scope(world);
    try {
        for (const ObjectModel& root : source.roots) {
            placed.push_back(&Build(world, root, parent, "", byPath, made));
            if (!allRoots) {
                break;
            }
        }
        Remap(made, byPath, source);
    } catch (...) {
        for (SceneObject* object : placed) {
            world.Destroy(*object);
        }
        throw;
    }
    return placed;
}

} // namespace

SceneObject& Instantiate(World& world, const Template& source, Transform* parent) {
    ENGINE_ASSERT(!source.roots.empty(), "a template has a root object");
    return *Place(world, source, parent, false).front();
}

SceneObject& Instantiate(const Template& source, Transform* parent) {
    return Instantiate(World::Current(), source, parent);
}

std::vector<SceneObject*> InstantiateAll(World& world, const Template& source) {
    return Place(world, source, nullptr, true);
}

} // namespace engine
