/*
 * Keeps one sorted list of components per registered class and answers searches by joining the
 * lists of a class and its descendants. Add stamps each component with its class id and attachment
 * number, which the sorting, marking and removal all rely on later. Removal first marks the
 * affected lists, then sweeps each marked list once. Searches share one scratch list, so a new
 * search may overwrite the previous result.
 */
#include "engine/core/ComponentIndex.h"

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace engine {

bool ComponentIndex::CreatedBefore(const Component* a, const Component* b) {
    const std::uint64_t objectA = a->GetSceneObject().Id();
    const std::uint64_t objectB = b->GetSceneObject().Id();
    // The object's id decides first: attachment 9 on object 3 sorts before attachment 2 on object
    // 5.
    return objectA != objectB ? objectA < objectB : a->attachOrder < b->attachOrder;
}

const TypeInfo* ComponentIndex::Registered(std::type_index type) {
    return TypeRegistry::Global().Find(type);
}

void ComponentIndex::Add(Component& component) {
    const TypeInfo* type = TypeRegistry::Global().Of(component);
    // Both stamps must be set before the insertion below, because ListOf picks the list by
    // indexKind and CreatedBefore compares attachOrder.
    component.indexKind = type != nullptr ? type->id : -1;
    component.attachOrder = ++lastAttached;
    List& list = ListOf(component.indexKind);
    // New objects come last, so this is nearly always the end.
    list.insert(std::upper_bound(list.begin(), list.end(), &component, CreatedBefore), &component);
}

ComponentIndex::List& ComponentIndex::ListOf(int kind) {
    if (kind < 0) {
        return unregistered;
    }
    // Kind 7 with five lists grows the table to eight. Growing may move the lists, so a reference
    // from an earlier call must not be kept.
    if (static_cast<std::size_t>(kind) >= byKind.size()) {
        byKind.resize(static_cast<std::size_t>(kind) + 1);
        kindDirty.resize(byKind.size());
        // Each kind is queued at most once per batch, so with this capacity MarkDirty's push_back
        // does not allocate.
        dirtyKinds.reserve(byKind.size());
    }
    return byKind[static_cast<std::size_t>(kind)];
}

void ComponentIndex::MarkDirty(const Component& component) {
    if (component.indexKind < 0) {
        unregisteredDirty = true;
    } else if (kindDirty[static_cast<std::size_t>(component.indexKind)] == 0) {
        kindDirty[static_cast<std::size_t>(component.indexKind)] = 1;
        dirtyKinds.push_back(component.indexKind);
    }
}

void ComponentIndex::RemoveDestroyed(std::span<SceneObject* const> doomedObjects,
                                     std::span<Component* const> doomedComponents) {
    for (const SceneObject* object : doomedObjects) {
        // The first component is the object's Transform, which is not indexed.
        for (std::size_t c = 1; c < object->Components().size(); ++c) {
            MarkDirty(*object->Components()[c]);
        }
    }
    for (const Component* component : doomedComponents) {
        MarkDirty(*component);
    }
    // The sweep goes by this flag, not by the arguments, so it must be set before the call, while
    // the components are still alive to be read.
    const auto destroying = [](const Component* component) { return component->destroying; };
    for (const int kind : dirtyKinds) {
        std::erase_if(byKind[static_cast<std::size_t>(kind)], destroying);
        kindDirty[static_cast<std::size_t>(kind)] = 0;
    }
    if (unregisteredDirty) {
        std::erase_if(unregistered, destroying);
    }
    dirtyKinds.clear();
    unregisteredDirty = false;
}

const std::vector<int>& ComponentIndex::KindsOf(const TypeInfo& type) const {
    const auto& all = TypeRegistry::Global().All();
    // The registry's size serves as its version: a changed count rebuilds the whole table.
    if (kindsOfRegistered != all.size()) {
        kindsOf.assign(all.size(), {});
        for (const auto& candidate : all) {
            // Each class adds its id to its own entry and to every ancestor's. If C derives from B
            // and B from A, C's id lands in the entries of C, B and A.
            for (const TypeInfo* base = candidate.get(); base != nullptr; base = base->base) {
                kindsOf[static_cast<std::size_t>(base->id)].push_back(candidate->id);
            }
        }
        kindsOfRegistered = all.size();
    }
    return kindsOf[static_cast<std::size_t>(type.id)];
}

std::span<Component* const> ComponentIndex::OfType(const TypeInfo& type) const {
    const List* only = nullptr;
    int sources = 0;
    for (const int kind : KindsOf(type)) {
        // A class registered but not yet attached anywhere may have an id past the end of byKind.
        if (static_cast<std::size_t>(kind) < byKind.size() && !byKind[static_cast<std::size_t>(kind)].empty()) {
            only = &byKind[static_cast<std::size_t>(kind)];
            ++sources;
        }
    }
    const bool anyUnregistered = std::ranges::any_of(
        unregistered, [&](const Component* component) { return type.isInstance(component); });
    // A single non-empty list is already in order, so it is returned directly without copying or
    // sorting.
    if (sources == 1 && !anyUnregistered) {
        return *only;
    }
    gathered.clear();
    for (const int kind : KindsOf(type)) {
        if (static_cast<std::size_t>(kind) < byKind.size()) {
            const List& list = byKind[static_cast<std::size_t>(kind)];
            gathered.insert(gathered.end(), list.begin(), list.end());
        }
    }
    for (Component* component : unregistered) {
        if (type.isInstance(component)) {
            gathered.push_back(component);
        }
    }
    // Each list is sorted but their concatenation is not: objects 1 and 4 followed by object 2
    // must become 1, 2, 4.
    std::ranges::sort(gathered, CreatedBefore);
    return gathered;
}

} // namespace engine
