/*
 * Turns a parsed Template into live scene objects in two passes. Build walks the object models
 * depth first, creating each object with its transform and component copies, and records them in a
 * Placement. Remap then goes over the recorded components and points their reference slots at the
 * new objects by compiled index, which works only because Build appends objects in the order the
 * parser numbered them. Place runs both passes inside one construction scope, and the public
 * functions differ only in the world, parent and roots they hand it.
 */
#include "engine/assets/Instantiate.h"

#include "engine/assets/FieldJson.h"
#include "engine/core/Reflection.h"

#include <vector>

namespace engine {
namespace {

struct MadeComponent {
    Component* component;
    const ComponentModel* model;
};

// What one placement builds: its objects in the template's pre-order (the
// order references were compiled to) and its components, hooks held back.
struct Placement {
    // A position here is an objectIndex: a root with children A (holding B) and C gives root 0, A
    // 1, B 2, C 3.
    std::vector<SceneObject*> objects;
    std::vector<MadeComponent> made;
};

// The placed copy of one prototype, its asset references owning.
std::unique_ptr<Component> Copy(const ComponentModel& model) {
    std::unique_ptr<Component> copy = model.type->makeComponent();
    CopyFields(*model.type, Instance{.component = model.prototype.get()}, Instance{.component = copy.get()});
    // Has to follow CopyFields, as it works on the asset references that copy brought in.
    HoldFieldAssets(*model.type, Instance{.component = copy.get()});
    return copy;
}

SceneObject& Build(World& world, const ObjectModel& model, Transform* parent, Placement& placement) {
    SceneObject& object = world.CreateObject(model.name, parent);
    placement.objects.push_back(&object);
    object.SetTag(model.tag);
    object.SetLayer(model.layer);
    object.SetActive(model.active);
    // The kind goes in before the pose is set and the children are built, so both use the final
    // transform.
    if (model.transformKind) {
        std::unique_ptr<Component> kind = Copy(*model.transformKind);
        // The cast relies on the parser having refused a kind that is not a Transform.
        object.ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(kind.release())));
        placement.made.push_back({&object.GetTransform(), &*model.transformKind});
    }
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(model.position);
    transform.SetLocalRotation(model.rotation);
    transform.SetLocalScale(model.scale);
    object.ReserveComponents(model.components.size());
    for (const ComponentModel& componentModel : model.components) {
        std::unique_ptr<Component> component = Copy(componentModel);
        // The enabled flag is kept in the model, apart from the prototype's fields, so CopyFields
        // alone would not carry it over.
        component->SetEnabledFromTemplate(componentModel.enabled);
        placement.made.push_back({&object.Attach(std::move(component)), &componentModel});
    }
    transform.ReserveChildren(model.children.size());
    for (const ObjectModel& child : model.children) {
        Build(world, child, &transform, placement);
    }
    return object;
}

// Points each reference slot of the copies at the object its compiled index names.
void Remap(const Placement& placement, const Template& source) {
    struct Step {
        const Placement& placement;
        const Template& source;
        const MadeComponent* entry = nullptr;
    } step{placement, source};
    for (const MadeComponent& entry : placement.made) {
        if (entry.model->references.empty()) {
            continue;
        }
        step.entry = &entry;
        // Captures one pointer, so the visitor needs no allocation.
        VisitFieldReferences(
            *entry.model->type, Instance{.component = entry.component}, "",
            [at = &step](const std::string& slotPath, ReferenceSlot& slot) {
                const auto& references = at->entry->model->references;
                // The visit starts from an empty path, as the parser's reading of each component
                // does, so both build the same key for a slot.
                auto reference = references.find(slotPath);
                if (reference == references.end()) {
                    return;
                }
                const ObjectReference& target = reference->second;
                // A negative index turns into a huge unsigned one, so the bound check below makes
                // it null too.
                const auto index = static_cast<std::size_t>(target.objectIndex);
                SceneObject* object =
                    index < at->placement.objects.size() ? at->placement.objects[index] : nullptr;
                if (object == nullptr || !slot.Assign(object, target.componentType)) {
                    throw AssetError(at->source.AssetPath(), target.pointer,
                                     "no object or component fits \"" + target.objectPath + "\"");
                }
            });
    }
}

std::vector<SceneObject*> Place(World& world, const Template& source, Transform* parent, bool allRoots) {
    std::vector<SceneObject*> placed;
    Placement placement;
    placement.objects.reserve(source.objectCount);
    placement.made.reserve(source.componentCount);
    // Spans Build and Remap, since a hook run between them would meet references not yet pointed
    // at the copy.
    World::ConstructionScope scope(world);
    try {
        for (const ObjectModel& root : source.roots) {
            placed.push_back(&Build(world, root, parent, placement));
            if (!allRoots) {
                break;
            }
        }
        Remap(placement, source);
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
