#include "engine/core/World.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

// The end of the frame: deferred destructions in one batch, then a requested scene load.
namespace engine {

void World::RunDestructions() {
    // The hooks of everything destroyed this frame run first; what they
    // destroy joins this frame's batch. Then the batch leaves at once.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        for (std::size_t i = 0; i < componentDestroyQueue.size(); ++i) {
            BeginDestruction(*componentDestroyQueue[i]);
        }
        componentDestroyQueue.clear();
        for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
            BeginDestruction(*destroyQueue[i]);
        }
        destroyQueue.clear();
    }
    FinishDestructions();
}

void World::BeginDestruction(SceneObject& root) {
    if (root.destroying) {
        return;
    }
    const std::size_t first = doomedObjects.size();
    CollectDoomed(root);
    const std::size_t last = doomedObjects.size();
    doomedRoots.push_back(&root);
    // Every OnDisable of the subtree before the first OnDestroy.
    for (std::size_t i = first; i < last; ++i) {
        for (const auto& component : doomedObjects[i]->components) {
            if (component->enabledInWorld) {
                NotifyDisabled(*component);
            }
        }
    }
    for (std::size_t i = first; i < last; ++i) {
        // Index loop: an OnDestroy may still add components (they are destroyed with the object).
        SceneObject& node = *doomedObjects[i];
        for (std::size_t c = 1; c < node.components.size(); ++c) {
            EndComponent(*node.components[c]);
        }
    }
    // Handles to the subtree go absent now, while it is still in the cache; it is freed after the batch.
    for (std::size_t i = first; i < last; ++i) {
        for (const auto& component : doomedObjects[i]->components) {
            component->MarkDestroyed();
        }
        doomedObjects[i]->MarkDestroyed();
    }
}

void World::CollectDoomed(SceneObject& node) {
    if (node.destroying) {
        return;
    }
    node.destroying = true;
    node.pendingDestroy = true;
    for (const auto& component : node.components) {
        component->destroying = true;
    }
    doomedObjects.push_back(&node);
    for (Transform* child : node.GetTransform().Children()) {
        CollectDoomed(child->GetSceneObject());
    }
}

void World::BeginDestruction(Component& component) {
    if (component.destroying) {
        return;
    }
    component.destroying = true;
    if (component.enabledInWorld) {
        NotifyDisabled(component);
    }
    EndComponent(component);
    component.MarkDestroyed();
    doomedComponents.push_back(&component);
}

void World::EndComponent(Component& component) {
    component.destroying = true;
    if (component.enabledInWorld) {
        NotifyDisabled(component);
    }
    if (component.constructed) {
        component.constructed = false;
        component.OnComponentDestroyed();
    }
    if (component.isBehaviour) {
        scheduler.StopRoutines(static_cast<Behaviour&>(component));
        scheduler.CancelCalls(static_cast<Behaviour&>(component));
    }
}

void World::FinishDestructions() {
    if (doomedRoots.empty() && doomedComponents.empty()) {
        return;
    }
    // Unlink each doomed root from a surviving parent; each such parent's children are compacted once.
    for (SceneObject* root : doomedRoots) {
        Transform& transform = root->GetTransform();
        Transform* parent = transform.parent;
        transform.parent = nullptr;
        if (parent != nullptr && !parent->GetSceneObject().destroying && !parent->childrenDirty) {
            parent->childrenDirty = true;
            dirtyParents.push_back(parent);
        }
    }
    for (Transform* parent : dirtyParents) {
        std::erase_if(parent->children, [parent](const Transform* child) { return child->parent != parent; });
        parent->childrenDirty = false;
    }
    hooks.RemoveDestroyed();
    index.RemoveDestroyed(doomedObjects, doomedComponents);
    std::erase_if(pendingStarts, [](const Behaviour* behaviour) { return behaviour->destroying; });
    // Components destroyed on their own leave their (surviving) objects; each object is compacted once.
    for (Component* component : doomedComponents) {
        SceneObject& owner = *component->owner;
        if (!owner.destroying && !owner.componentsDirty) {
            owner.componentsDirty = true;
            dirtyOwners.push_back(&owner);
        }
    }
    for (SceneObject* owner : dirtyOwners) {
        std::erase_if(owner->components, [](const auto& component) { return component->destroying; });
        owner->ForgetLookups();
        owner->componentsDirty = false;
    }
    doomedRoots.clear();
    doomedObjects.clear();
    doomedComponents.clear();
    dirtyParents.clear();
    dirtyOwners.clear();
    compactNeeded = true;
}

void World::LoadScene(std::string name) {
    requestedScene = std::move(name);
}

void World::LoadSceneNow(const std::string& name) {
    ENGINE_ASSERT(sceneSource != nullptr, "no scene source is set; call SetSceneSource first");
    std::vector<SceneObject*> roots;
    for (const auto& object : objects) {
        if (object->IsAlive() && object->scene != persistentScene.get() &&
            object->GetTransform().Parent() == nullptr) {
            roots.push_back(object.get());
        }
    }
    for (SceneObject* root : roots) {
        BeginDestruction(*root);
    }
    FinishDestructions();
    scenes.clear();
    scenes.push_back(std::make_unique<Scene>(name));
    activeScene = scenes.back().get();
    sceneSource(*this, name);
}

void World::ApplySceneLoad() {
    if (requestedScene.empty()) {
        return;
    }
    std::string name;
    name.swap(requestedScene);
    Log::Info("Loading scene \"{}\"", name);
    LoadSceneNow(name);
}

void World::Compact() {
    // Only destructions leave holes; most frames have none to close.
    if (!compactNeeded) {
        return;
    }
    compactNeeded = false;
    std::erase_if(objects, [](const auto& object) { return object->destroying; });
}

} // namespace engine
