#pragma once

#include <cstdint>
#include <span>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class SceneObject;
class TypeInfo;

// The world's components by their registered class (the type registry's
// id), so that asking for every component of a class walks the components
// of that class and of the classes derived from it, not every object.
// Each class's list is in the order the world's search answers in: by the
// creation of the component's object, then by attachment. Components of
// a class never registered are kept in one list of their own, which every
// search also walks. Transforms are not indexed (every object has one).
class ComponentIndex {
public:
    ComponentIndex() { dirtyKinds.reserve(64); }
    // The registered class of C++ type `type`, or null.
    static const TypeInfo* Registered(std::type_index type);

    void Add(Component& component);
    // Drops the components whose destruction has begun, walking only the
    // lists of `doomedObjects`' components and of `doomedComponents`.
    void RemoveDestroyed(std::span<SceneObject* const> doomedObjects, std::span<Component* const> doomedComponents);

    // Every indexed component that is a `type` (or derives from it), in the
    // order above, whatever its object's activation. Valid until the index
    // changes or is asked again.
    std::span<Component* const> OfType(const TypeInfo& type) const;

private:
    using List = std::vector<Component*>;
    static bool CreatedBefore(const Component* a, const Component* b);
    // The registered classes that are `type` or derive from it, kept by
    // class id; rebuilt whenever the registry has grown since.
    const std::vector<int>& KindsOf(const TypeInfo& type) const;
    List& ListOf(int kind);
    void MarkDirty(const Component& component);

    std::vector<List> byKind;
    List unregistered;
    // The classes with a destroyed component in this batch, each once (flagged in kindDirty), so that
    // the list never outgrows the registered classes, however much one frame destroys.
    std::vector<int> dirtyKinds;
    std::vector<char> kindDirty;
    bool unregisteredDirty = false;
    std::uint64_t lastAttached = 0;
    mutable std::vector<std::vector<int>> kindsOf;
    mutable std::size_t kindsOfRegistered = 0;
    mutable List gathered;
};

} // namespace engine
