/*
 * Keeps the table of reflected classes and walks their fields to copy values, visit reference
 * slots and make asset references owning. The walks go from a class to its fields, from a field to
 * its value's descriptor, and for lists and structs back down into elements and nested fields. A
 * struct's descriptor holds only a C++ type, which is looked up in the global registry, so that
 * class must be registered before a walk reaches it.
 */
#include "engine/core/Reflection.h"

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ValueDescriptor.h"

#include <algorithm>

namespace engine {

// Copies the base's finished list, so the base must be flattened first; fields it gains later
// would not show up here. The pointers stay valid because each FieldInfo is a separate heap object
// owned by its class.
void TypeInfo::Flatten() {
    fields = base != nullptr ? base->Fields() : std::vector<const FieldInfo*>{};
    for (const auto& field : ownFields) {
        fields.push_back(field.get());
    }
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    auto found =
        std::ranges::find_if(fields, [&](const FieldInfo* field) { return field->Name() == fieldName; });
    return found != fields.end() ? *found : nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    // Starting at the most derived class lets its method hide a base method of the same name.
    for (const TypeInfo* type = this; type != nullptr; type = type->base) {
        for (const MethodInfo& method : type->ownMethods) {
            if (method.name == methodName) {
                return &method;
            }
        }
    }
    return nullptr;
}

// Compares addresses, relying on one TypeInfo per class. A class counts as being itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->base) {
        if (type == &other) {
            return true;
        }
    }
    return false;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> type) {
    // Logged ahead of the assertion because only this message can say which name clashed.
    if (byName.contains(type->name)) {
        Log::Error("two reflected classes are named {}", type->name);
    }
    ENGINE_ASSERT(!byName.contains(type->name), "two reflected classes share a name");
    // Refers to the heap object, so it and the map entries stay valid when the unique_ptr moves
    // into the vector and when the vector grows.
    TypeInfo& added = *type;
    // Taken before the push, the size is the index the class will occupy: the first gets 0, and
    // types[id] finds it again.
    added.id = static_cast<int>(types.size());
    byName.emplace(added.name, &added);
    byType.emplace(added.cppType, &added);
    types.push_back(std::move(type));
    return added;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto found = byName.find(name);
    return found != byName.end() ? found->second : nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto found = byType.find(type);
    return found != byType.end() ? found->second : nullptr;
}

const TypeInfo* TypeRegistry::FindByMenuEntry(std::string_view entry) const {
    auto found = std::ranges::find_if(types, [&](const auto& type) { return type->menuEntry == entry; });
    return found != types.end() ? found->get() : nullptr;
}

const TypeInfo* TypeRegistry::Of(const Component& component) const {
    // The lookup is for the exact dynamic class; an unregistered subclass gives null, not its
    // nearest registered base.
    return Find(typeid(component));
}

const TypeInfo* TypeRegistry::Of(const DataAsset& asset) const {
    return Find(typeid(asset));
}

const TypeInfo& RequireType(std::type_index type) {
    const TypeInfo* found = TypeRegistry::Global().Find(type);
    if (found == nullptr) {
        Log::Error("class {} is used as a designer field but was never registered", type.name());
    }
    ENGINE_ASSERT(found != nullptr, "a designer field's class was never registered");
    return *found;
}

// Both instances must be of the given class or derived from it, since each field locates its value
// in both.
void CopyFields(const TypeInfo& type, const Instance& from, const Instance& to) {
    for (const FieldInfo* field : type.Fields()) {
        field->Copy(from, to);
    }
}

void VisitFieldReferences(const TypeInfo& type, const Instance& instance, const std::string& slotPath,
                          const ReferenceVisitor& visit) {
    for (const FieldInfo* field : type.Fields()) {
        if (field->Type().mayRefer) {
            // At the top level the path is just the field's name; below "weapon", a field "owner"
            // becomes "weapon/owner".
            field->VisitReferences(instance, slotPath.empty() ? field->Name() : slotPath + "/" + field->Name(),
                                   visit);
        }
    }
}

void HoldFieldAssets(const TypeInfo& type, const Instance& instance) {
    for (const FieldInfo* field : type.Fields()) {
        field->HoldAssets(instance);
    }
}

void FieldInfo::Copy(const Instance& from, const Instance& to) const {
    type->copy(Address(from), Address(to));
}

void FieldInfo::VisitReferences(const Instance& instance, const std::string& slotPath,
                                const ReferenceVisitor& visit) const {
    if (type->mayRefer) {
        VisitValueReferences(*type, Address(instance), slotPath, visit);
    }
}

void FieldInfo::HoldAssets(const Instance& instance) const {
    if (type->mayHoldAssets) {
        HoldValueAssets(*type, Address(instance));
    }
}

void VisitValueReferences(const ValueDescriptor& type, void* value, const std::string& slotPath,
                          const ReferenceVisitor& visit) {
    // Stops the descent early for types that cannot contain a reference.
    if (!type.mayRefer) {
        return;
    }
    if (type.kind == ValueKind::List) {
        for (std::size_t i = 0; i < type.size(value); ++i) {
            // Elements are named by index, so the third entry of "targets" is visited as
            // "targets/2". Lists of lists or of structs recurse the same way.
            VisitValueReferences(*type.element, type.at(value, i), slotPath + "/" + std::to_string(i), visit);
        }
    } else if (type.kind == ValueKind::Struct) {
        // A nested struct is neither a component nor an asset, so its fields are reached through
        // its plain address.
        VisitFieldReferences(RequireType(type.target), Instance{.plain = value}, slotPath, visit);
    } else if (type.visit != nullptr) {
        type.visit(value, slotPath, visit);
    }
}

void HoldValueAssets(const ValueDescriptor& type, void* value) {
    if (!type.mayHoldAssets) {
        return;
    }
    // Follows the same descent as VisitValueReferences but needs no path, as each leaf is changed
    // in place by its own hold function.
    if (type.kind == ValueKind::List) {
        for (std::size_t i = 0; i < type.size(value); ++i) {
            HoldValueAssets(*type.element, type.at(value, i));
        }
    } else if (type.kind == ValueKind::Struct) {
        HoldFieldAssets(RequireType(type.target), Instance{.plain = value});
    } else if (type.hold != nullptr) {
        type.hold(value);
    }
}

} // namespace engine
