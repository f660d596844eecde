/*
 * Builds a scene object around its Transform and changes its active flag, transform and component
 * list. The Transform stays at the front of that list with a raw pointer beside it, so the two
 * must change together. Later edits to the list drop the remembered GetComponent answers, and
 * activation and attachment report to the world once the object's own state is updated.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Assert.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

SceneObject::SceneObject(World& world, std::string name)
    : world(&world), id(++world.lastObjectId), name(std::move(name)) {
    auto owned = std::make_unique<Transform>();
    transform = owned.get();
    transform->owner = this;
    components.push_back(std::move(owned));
}

// The world unlinks and notifies before freeing; nothing is left to tell here.
SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int value) {
    ENGINE_ASSERT(value >= 0 && value <= 31, "layers are 0 to 31");
    layer = value;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) {
        return;
    }
    activeSelf = active;
    world->OnHierarchyChanged(*this);
}

std::string SceneObject::Path() const {
    std::string path = name;
    for (const Transform* node = transform->Parent(); node != nullptr; node = node->Parent()) {
        // Prepends while climbing: "MagnetArea", then "Player/MagnetArea", then
        // "Level/Player/MagnetArea".
        path = node->GetSceneObject().Name() + "/" + path;
    }
    return path;
}

Transform& SceneObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    ENGINE_ASSERT(replacement != nullptr && !replacement->HasOwner(), "replace with a fresh transform");
    Transform& old = *transform;
    replacement->owner = this;
    replacement->localPosition = old.localPosition;
    replacement->localRotation = old.localRotation;
    replacement->localScale = old.localScale;
    replacement->parent = old.parent;
    replacement->children = std::move(old.children);
    if (old.parent != nullptr) {
        // Taking over the old transform's slot keeps the order among siblings.
        std::ranges::replace(old.parent->children, &old, replacement.get());
    }
    for (Transform* child : replacement->children) {
        child->parent = replacement.get();
        child->InvalidateSubtree();
    }
    replacement->Moved();
    transform = replacement.get();
    // Handles to the old transform go absent with it.
    components.front() = std::move(replacement);
    // A remembered answer may still point at the transform just freed.
    ForgetLookups();
    return *transform;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    ENGINE_ASSERT(component != nullptr && !component->HasOwner(), "attach a fresh component");
    ENGINE_ASSERT(dynamic_cast<Transform*>(component.get()) == nullptr,
                  "an object has exactly one Transform");
    Component& added = *component;
    added.owner = this;
    components.push_back(std::move(component));
    // Must come before the world is told: a nullptr remembered for this type would hide the new
    // component from any lookup made during that call.
    ForgetLookups();
    world->OnAttached(added);
    return added;
}

} // namespace engine
