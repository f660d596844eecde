#pragma once

#include "engine/core/Assert.h"
#include "engine/core/Object.h"
#include "engine/core/Reflected.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class Transform;
class World;

// A part of exactly one scene object. The object owns its components; a
// component is destroyed with it or on its own through World::Destroy.
//
// Enabled in the world. The world tells every attached component when it
// becomes enabled in the world (its object is active in the hierarchy, its
// own enabled flag is on, and no construction scope holds it back) and when
// that ends; Behaviour turns these into OnEnable and OnDisable. Components
// that are not behaviours (colliders, renderers, agents) receive them as
// OnComponentEnabled, OnComponentDisabled and OnComponentDestroyed, and make
// and release their resources there (a physics body, a GPU buffer) and join
// and leave their system's RegistrationList:
//   - OnComponentEnabled: when attached to an active object outside a
//     construction scope (before AddComponent/Attach returns), when the
//     outermost ConstructionScope closes, when the object or a parent is
//     activated, when it is re-parented into an active hierarchy, and when
//     its own flag is turned on. Behaviours of the same object are awoken in
//     component order with it, so a behaviour listed before this component
//     has run Awake and OnEnable when this hook runs, one listed after has not.
//   - OnComponentDisabled: the reverse transitions, and at destruction before
//     OnComponentDestroyed. It runs exactly once per OnComponentEnabled.
//   - OnComponentDestroyed: when the component or its object is destroyed (at
//     the end of the frame, or when the world goes away), once, for every
//     component whose construction was finished (not for one held in a
//     construction scope that failed). Every OnDisable/OnComponentDisabled of
//     the destroyed subtree runs before the first OnDestroy/OnComponentDestroyed.
//
// A scene object's Transform takes no part in these notifications.
//
// Prototypes. Parsing a template makes prototype components that are never
// attached and never receive any of these calls; instantiation copies them.
// A component's constructor (and copy constructor) therefore must have no
// side effects: no physics body, no GPU buffer, no registration. It cannot
// reach its object or world either (asserted): do that in the hooks above.
class Component : public Object {
public:
    using Reflected = ReflectedClass<Component>;
    Component() = default;
    Component(const Component& other) : Object(), enabledSelf(other.enabledSelf) {}
    ~Component() override = default;

    // In the header: systems ask it for every component of every frame.
    SceneObject& GetSceneObject() const {
        ENGINE_ASSERT(owner != nullptr,
                      "a component reaches its object only once attached; a constructor must not "
                      "(make resources in OnEnable or OnComponentEnabled)");
        return *owner;
    }
    Transform& GetTransform() const;
    World& GetWorld() const;
    // The scene object's name, for messages.
    const std::string& Name() const;
    // Whether the component is attached (false only while being constructed).
    bool HasOwner() const { return owner != nullptr; }
    // Whether the world has announced this component as enabled (OnEnable or
    // OnComponentEnabled ran) and not yet announced the end of it.
    bool IsEnabledInWorld() const { return enabledInWorld; }

    // Lookups on the owning object, its children (self first, depth first) and its parents.
    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Gives a placed copy the "enabled" its template sets, whatever its kind
    // (behaviours and renderers have the flag under their own names).
    void SetEnabledFromTemplate(bool value) { SetEnabledSelf(value); }

protected:
    // The component's own enabled flag, for kinds that have one (on by
    // default). Kinds with a public enabled flag expose these under their
    // own names; the world announces the change when the object is active.
    bool EnabledSelf() const { return enabledSelf; }
    void SetEnabledSelf(bool value);

    virtual void OnComponentEnabled() {}
    virtual void OnComponentDisabled() {}
    virtual void OnComponentDestroyed() {}

private:
    friend class Behaviour;
    friend class ComponentIndex;
    friend class HookLists;
    friend class SceneObject;
    friend class World;
    SceneObject* owner = nullptr;
    bool enabledSelf = true;
    bool pendingDestroy = false;
    // Its destruction hooks have begun: nothing enables it again.
    bool destroying = false;
    // Set once no construction scope holds the component back any more.
    bool constructed = false;
    bool enabledInWorld = false;
    bool isBehaviour = false;
    // Its class's id in the type registry (-1 for a class never registered)
    // and the world's count of attachments when it was attached.
    int indexKind = -1;
    std::uint64_t attachOrder = 0;
};

} // namespace engine
