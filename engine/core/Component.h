#pragma once

#include "engine/core/Object.h"
#include "engine/core/Reflected.h"

#include <string>
#include <vector>

namespace engine {

class SceneObject;
class Transform;
class World;

// A part of exactly one scene object. The object owns its components; a
// component is destroyed with it or on its own through World::Destroy.
//
// Parsing a template makes a prototype of each component it names, which
// placing the template copies: constructors (and copy constructors) must have
// no side effects (no physics body, no GPU buffer, no registration anywhere);
// make such resources when the placed copy is enabled, release them when it
// is disabled or destroyed. A prototype never belongs to an object, and
// reaching the object from it (GetSceneObject, GetTransform, GetWorld, Name)
// asserts, so a constructor that tries to reach a scene fails at once.
class Component : public Object {
public:
    using Reflected = ReflectedClass<Component>;
    Component() = default;
    Component(const Component&) : Object() {}
    ~Component() override = default;

    SceneObject& GetSceneObject() const {
        RequireOwner();
        return *owner;
    }
    Transform& GetTransform() const;
    World& GetWorld() const;
    // The scene object's name, for messages.
    const std::string& Name() const;
    // Whether the component is attached (false only while being constructed).
    bool HasOwner() const { return owner != nullptr; }

    // Lookups on the owning object, its children (self first, depth first) and its parents.
    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

private:
    friend class SceneObject;
    friend class World;
    void RequireOwner() const;
    SceneObject* owner = nullptr;
    bool pendingDestroy = false;
};

} // namespace engine
