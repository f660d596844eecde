#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class Scene;

// A named node of a scene: tag, layer (0-31), active flag, a transform and
// an ordered list of components. Created and destroyed through the World.
class SceneObject : public Object {
public:
    SceneObject(World& world, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    // Unique in its world and growing in creation order (the first object is
    // 1): order by it where an order must not depend on pointer values.
    std::uint64_t Id() const { return id; }
    const std::string& Name() const { return name; }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    int Layer() const { return layer; }
    // Layers are 0 to 31; others are refused with an assert.
    void SetLayer(int value);

    bool ActiveSelf() const { return activeSelf; }
    // Active itself and every parent active. Kept up to date by activation
    // and re-parenting, so reading it costs nothing.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Deactivating disables the subtree (OnDisable, routines end); activating
    // runs Awake for never-awoken components and OnEnable. Re-parenting into
    // or out of an inactive hierarchy does the same.
    void SetActive(bool active);

    Transform& GetTransform() const { return *transform; }
    World& GetWorld() const { return *world; }
    Scene& GetScene() const { return *scene; }
    // Slash-separated names from the root, for messages ("Level/Player/MagnetArea").
    std::string Path() const;
    bool IsPendingDestroy() const { return pendingDestroy; }

    // Creates a component of type T on this object. On an active object
    // outside a construction scope its Awake and OnEnable run before this returns.
    template <typename T, typename... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }
    // Swaps the Transform for a kind of transform (a rectangle on a canvas,
    // say), keeping the local pose, parent and children. Returns the new one.
    Transform& ReplaceTransform(std::unique_ptr<Transform> replacement);
    template <typename T> T& ReplaceTransform() {
        return static_cast<T&>(ReplaceTransform(std::make_unique<T>()));
    }
    // Adopts an already constructed component (used by template instantiation).
    Component& Attach(std::unique_ptr<Component> component);
    // Makes room for `count` components besides the Transform, so attaching
    // a known number of them does not grow the list step by step.
    void ReserveComponents(std::size_t count) { components.reserve(components.size() + count); }

    // The first component of type T, or nullptr. Answers are remembered per
    // type until the list of components changes, as game code asks the same
    // objects the same question every frame and a failed cast is costly.
    template <typename T> T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (std::size_t i = 0; i < lookupCount; ++i) {
            if (lookups[i].type == type) {
                return static_cast<T*>(lookups[i].found);
            }
        }
        T* found = nullptr;
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                found = match;
                break;
            }
        }
        Remember({type, found});
        return found;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                found.push_back(match);
            }
        }
        return found;
    }
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : transform->Children()) {
            if (T* found = child->GetSceneObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    // Calls visit(T&) for every T on this object and its descendants (self
    // first, depth first) without making a list; visit must not change the
    // hierarchy or the components.
    template <typename T, typename Visit>
    void VisitComponentsInChildren(Visit&& visit, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                visit(*match);
            }
        }
        for (Transform* child : transform->Children()) {
            child->GetSceneObject().VisitComponentsInChildren<T>(visit, includeInactive);
        }
    }
    template <typename T>
    void CollectComponentsInChildren(std::vector<T*>& found, bool includeInactive) const {
        VisitComponentsInChildren<T>([&found](T& component) { found.push_back(&component); }, includeInactive);
    }
    template <typename T> T* GetComponentInParent() const {
        for (const Transform* node = transform; node != nullptr; node = node->Parent()) {
            if (T* found = node->GetSceneObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class World;
    World* world;
    std::uint64_t id;
    Scene* scene = nullptr;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool pendingDestroy = false;
    // In this frame's destruction batch: no hook makes it live again.
    bool destroying = false;
    bool componentsDirty = false;
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    // GetComponent's remembered answers; forgotten whenever `components`
    // changes. A few per object, in place, so remembering never allocates;
    // past that the oldest answer makes room.
    struct Lookup {
        const std::type_info* type;
        void* found;
    };
    static constexpr std::size_t lookupSlots = 6;
    void Remember(const Lookup& lookup) const {
        lookups[lookupNext] = lookup;
        lookupNext = (lookupNext + 1) % lookupSlots;
        lookupCount = std::max(lookupCount, lookupNext == 0 ? lookupSlots : lookupNext);
    }
    void ForgetLookups() { lookupCount = lookupNext = 0; }
    mutable std::array<Lookup, lookupSlots> lookups{};
    mutable std::size_t lookupCount = 0;
    mutable std::size_t lookupNext = 0;
};

template <typename T> T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    owner->CollectComponentsInChildren(found, includeInactive);
    return found;
}

} // namespace engine
