#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <type_traits>
#include <vector>

namespace engine {

enum class ValueKind : std::uint8_t {
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Enum,
    List,
    ObjectRef,
    AssetRef,
    Struct,
    Custom,
};

struct EnumValue {
    long long value;
    const char* name;
};

// What the engine knows of one C++ type a designer field may have, without
// knowing any file format: its kind and the accessors that kind needs. One
// reader in the assets layer turns JSON into values through it, so declaring
// a field instantiates nothing of JSON.
struct ValueDescriptor {
    ValueKind kind = ValueKind::Custom;
    std::type_index type = typeid(void);
    // Struct: the registered class. AssetRef: the asset class. ObjectRef: the
    // component class, or void for a reference to a scene object. Custom: the
    // key its codec is added under (see CustomValue).
    std::type_index target = typeid(void);
    void (*copy)(const void* from, void* to) = nullptr;
    // Whether a value may hold object references or asset references:
    // visiting or holding any other value is skipped.
    bool mayRefer = false;
    bool mayHoldAssets = false;

    // Enum: the stored names, and the value as a number.
    std::vector<EnumValue> names;
    long long (*enumValue)(const void*) = nullptr;
    void (*setEnumValue)(void*, long long) = nullptr;

    // List: the element's descriptor and the vector's size, resize and elements.
    const ValueDescriptor* element = nullptr;
    std::size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, std::size_t) = nullptr;
    void* (*at)(void*, std::size_t) = nullptr;

    // ObjectRef: empties the reference; the placed object and component it
    // names (both null for none, or for a template's unresolved prototype).
    void (*resetReference)(void*) = nullptr;
    void (*referenced)(const void*, const SceneObject*& object, const Component*& component) = nullptr;

    // AssetRef: the asset, and pointing the reference at one (of the target class).
    std::shared_ptr<DataAsset> (*asset)(const void*) = nullptr;
    void (*setAsset)(void*, std::shared_ptr<DataAsset>) = nullptr;

    // Custom: what the codec reads and writes, and a class it needs (void for none).
    void* (*view)(void*) = nullptr;
    std::type_index detail = typeid(void);

    // ObjectRef and Custom: visits the reference slots. AssetRef and Custom:
    // makes the asset references owning (see DataAsset).
    void (*visit)(void*, const std::string& slotPath, const ReferenceVisitor& visit) = nullptr;
    void (*hold)(void*) = nullptr;
};

// Visits the reference slots inside a value, and makes its asset references owning.
void VisitValueReferences(const ValueDescriptor& type, void* value, const std::string& slotPath,
                          const ReferenceVisitor& visit);
void HoldValueAssets(const ValueDescriptor& type, void* value);

// A field type none of the kinds covers, read and written by the JSON codec
// added for `Key` in the assets layer. Specialise it to read a value through
// another type (View returns that type's address), to give the codec a class
// it needs (Detail), or to visit references (Visit) and hold assets (Hold).
template <typename V> struct CustomValue {
    using Key = V;
    static void* View(V& value) { return &value; }
};

// Points a Ref<T> at an object or at a component of it.
template <typename T> class RefSlot final : public ReferenceSlot {
public:
    explicit RefSlot(Ref<T>& ref) : ref(ref) {}
    bool Assign(SceneObject* object, const TypeInfo* componentType) override {
        if (object == nullptr) {
            ref.Reset();
            return true;
        }
        if constexpr (std::is_same_v<T, SceneObject>) {
            ref = Ref<T>(object);
            return true;
        } else {
            for (const auto& component : object->Components()) {
                T* typed = dynamic_cast<T*>(component.get());
                if (typed != nullptr && (componentType == nullptr || componentType->isInstance(component.get()))) {
                    ref = Ref<T>(typed);
                    return true;
                }
            }
            return false;
        }
    }

private:
    Ref<T>& ref;
};

template <typename V> struct IsRef : std::false_type {};
template <typename T> struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <typename V> struct IsAssetRef : std::false_type {};
template <typename T>
requires std::is_base_of_v<DataAsset, T>
struct IsAssetRef<std::shared_ptr<T>> : std::true_type {
    using Target = T;
};
template <typename V> struct IsVector : std::false_type {};
template <typename E> struct IsVector<std::vector<E>> : std::true_type {
    using Element = E;
};

template <typename V>
concept HasEnumNames = std::is_enum_v<V> && requires {
    EnumNames<V>::names;
};
// Plain structs with designer fields of their own (they declare Describe).
template <typename V>
concept DescribedStruct = std::is_class_v<V> && requires {
    &V::Describe;
};

template <typename V> ValueDescriptor MakeValueDescriptor();

// The descriptor of field type V, made once.
template <typename V> const ValueDescriptor& DescriptorOf() {
    static const ValueDescriptor descriptor = MakeValueDescriptor<V>();
    return descriptor;
}

template <typename V> ValueDescriptor MakeValueDescriptor() {
    ValueDescriptor d;
    d.type = typeid(V);
    d.copy = [](const void* from, void* to) { *static_cast<V*>(to) = *static_cast<const V*>(from); };
    if constexpr (std::is_same_v<V, bool>) {
        d.kind = ValueKind::Bool;
    } else if constexpr (std::is_same_v<V, int>) {
        d.kind = ValueKind::Int;
    } else if constexpr (std::is_same_v<V, float>) {
        d.kind = ValueKind::Float;
    } else if constexpr (std::is_same_v<V, std::string>) {
        d.kind = ValueKind::String;
    } else if constexpr (std::is_same_v<V, Vector2>) {
        d.kind = ValueKind::Vector2;
    } else if constexpr (std::is_same_v<V, Vector3>) {
        d.kind = ValueKind::Vector3;
    } else if constexpr (std::is_same_v<V, Vector4>) {
        d.kind = ValueKind::Vector4;
    } else if constexpr (std::is_same_v<V, Quaternion>) {
        d.kind = ValueKind::Quaternion;
    } else if constexpr (std::is_same_v<V, Color>) {
        d.kind = ValueKind::Color;
    } else if constexpr (HasEnumNames<V>) {
        d.kind = ValueKind::Enum;
        for (const auto& [value, name] : EnumNames<V>::names) {
            d.names.push_back({static_cast<long long>(value), name});
        }
        d.enumValue = [](const void* value) { return static_cast<long long>(*static_cast<const V*>(value)); };
        d.setEnumValue = [](void* value, long long number) { *static_cast<V*>(value) = static_cast<V>(number); };
    } else if constexpr (IsVector<V>::value) {
        using E = typename IsVector<V>::Element;
        d.kind = ValueKind::List;
        d.element = &DescriptorOf<E>();
        d.mayRefer = d.element->mayRefer;
        d.mayHoldAssets = d.element->mayHoldAssets;
        d.size = [](const void* value) { return static_cast<const V*>(value)->size(); };
        d.resize = [](void* value, std::size_t size) {
            static_cast<V*>(value)->clear();
            static_cast<V*>(value)->resize(size);
        };
        d.at = [](void* value, std::size_t index) -> void* { return &(*static_cast<V*>(value))[index]; };
    } else if constexpr (IsRef<V>::value) {
        using T = typename IsRef<V>::Target;
        d.kind = ValueKind::ObjectRef;
        d.mayRefer = true;
        if constexpr (!std::is_same_v<T, SceneObject>) {
            d.target = typeid(T);
        }
        d.resetReference = [](void* value) { static_cast<V*>(value)->Reset(); };
        d.referenced = [](const void* value, const SceneObject*& object, const Component*& component) {
            if constexpr (std::is_same_v<T, SceneObject>) {
                object = static_cast<const V*>(value)->Get();
                component = nullptr;
            } else {
                const T* target = static_cast<const V*>(value)->Get();
                const bool placed = target != nullptr && target->HasOwner();
                object = placed ? &target->GetSceneObject() : nullptr;
                component = placed ? target : nullptr;
            }
        };
        d.visit = [](void* value, const std::string& slotPath, const ReferenceVisitor& visit) {
            RefSlot<T> slot(*static_cast<V*>(value));
            visit(slotPath, slot);
        };
    } else if constexpr (IsAssetRef<V>::value) {
        using T = typename IsAssetRef<V>::Target;
        d.kind = ValueKind::AssetRef;
        d.mayHoldAssets = true;
        d.target = typeid(T);
        d.asset = [](const void* value) -> std::shared_ptr<DataAsset> { return *static_cast<const V*>(value); };
        d.setAsset = [](void* value, std::shared_ptr<DataAsset> asset) {
            *static_cast<V*>(value) = std::static_pointer_cast<T>(std::move(asset));
        };
        d.hold = [](void* value) { *static_cast<V*>(value) = Hold(*static_cast<V*>(value)); };
    } else if constexpr (DescribedStruct<V>) {
        d.kind = ValueKind::Struct;
        d.target = typeid(V);
        d.mayRefer = true;
        d.mayHoldAssets = true;
    } else {
        using Custom = CustomValue<V>;
        d.kind = ValueKind::Custom;
        d.target = typeid(typename Custom::Key);
        d.view = [](void* value) { return Custom::View(*static_cast<V*>(value)); };
        if constexpr (requires { Custom::Detail(); }) {
            d.detail = Custom::Detail();
        }
        if constexpr (requires(V & v, const std::string& path, const ReferenceVisitor& visit) {
                          Custom::Visit(v, path, visit);
                      }) {
            d.mayRefer = true;
            d.visit = [](void* value, const std::string& slotPath, const ReferenceVisitor& visit) {
                Custom::Visit(*static_cast<V*>(value), slotPath, visit);
            };
        }
        if constexpr (requires(V & v) { Custom::Hold(v); }) {
            d.mayHoldAssets = true;
            d.hold = [](void* value) { Custom::Hold(*static_cast<V*>(value)); };
        }
    }
    return d;
}

} // namespace engine
