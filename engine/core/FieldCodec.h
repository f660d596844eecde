#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

#include <array>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// How one value type is read from JSON, written back, and searched for
// reference slots. Specialised below for every type a designer field may
// have. Optional members: Visit (the reference slots inside a value) and
// Hold (turns the asset references inside a value into owning ones).
template <typename V> struct FieldCodec;

// Names of an enum's values for JSON; specialise with a `names` array of
// {value, "Name"} pairs. Enums are read from a name or an integer.
template <typename E> struct EnumNames;

// Reads the fields of a reflected instance from a JSON object: every key
// must name a field (keys listed in `skipKeys` are left to the caller).
void ReadFields(const TypeInfo& type, const Instance& instance, const Json& object, ReadContext& context,
                std::initializer_list<std::string_view> skipKeys = {});
Json WriteFields(const TypeInfo& type, const Instance& instance);
void CopyFields(const TypeInfo& type, const Instance& from, const Instance& to);
void VisitFieldReferences(const TypeInfo& type, const Instance& instance, const std::string& slotPath,
                          const ReferenceVisitor& visit);
// Makes every asset reference in the instance's fields owning (see DataAsset).
void HoldFieldAssets(const TypeInfo& type, const Instance& instance);
// The registered class for a C++ type; fails loudly when it was never registered.
const TypeInfo& RequireType(std::type_index type);
std::string DescribeJsonType(const Json& value);
// A JSON number as a float; fails (at `context`) for other values and for
// numbers beyond a float's range. `what` names the expected value.
float ReadFloat(const Json& json, const ReadContext& context, const std::string& what);

template <> struct FieldCodec<bool> {
    static void Read(bool& value, const Json& json, const ReadContext& context) {
        if (!json.is_boolean()) {
            context.Fail("expected true or false, found " + DescribeJsonType(json));
        }
        value = json.get<bool>();
    }
    static Json Write(bool value) { return value; }
};

template <> struct FieldCodec<int> {
    static void Read(int& value, const Json& json, const ReadContext& context) {
        // Unsigned values above the signed 64-bit range would wrap if read as signed.
        constexpr auto largest = static_cast<unsigned long long>(std::numeric_limits<int>::max());
        const bool fits = json.is_number_unsigned()
                              ? json.get<unsigned long long>() <= largest
                              : json.is_number_integer() &&
                                    json.get<long long>() >= std::numeric_limits<int>::min() &&
                                    json.get<long long>() <= std::numeric_limits<int>::max();
        if (!fits) {
            context.Fail("expected a 32-bit integer, found " + DescribeJsonType(json));
        }
        value = json.get<int>();
    }
    static Json Write(int value) { return value; }
};

template <> struct FieldCodec<float> {
    static void Read(float& value, const Json& json, const ReadContext& context) {
        value = ReadFloat(json, context, "a number");
    }
    static Json Write(float value) { return value; }
};

template <> struct FieldCodec<std::string> {
    static void Read(std::string& value, const Json& json, const ReadContext& context) {
        if (!json.is_string()) {
            context.Fail("expected a text, found " + DescribeJsonType(json));
        }
        value = json.get<std::string>();
    }
    static Json Write(const std::string& value) { return value; }
};

// Vectors are arrays of numbers: [x, y], [x, y, z], [x, y, z, w].
template <int N> struct VectorCodec {
    using Vector = glm::vec<N, float, glm::defaultp>;
    static void Read(Vector& value, const Json& json, const ReadContext& context) {
        if (!json.is_array() || json.size() != N) {
            context.Fail("expected an array of " + std::to_string(N) + " numbers, found " +
                         DescribeJsonType(json));
        }
        for (int i = 0; i < N; ++i) {
            value[i] = ReadFloat(json[i], context,
                                 "an array of " + std::to_string(N) + " numbers (at index " +
                                     std::to_string(i) + ")");
        }
    }
    static Json Write(const Vector& value) {
        Json array = Json::array();
        for (int i = 0; i < N; ++i) {
            array.push_back(value[i]);
        }
        return array;
    }
};
template <> struct FieldCodec<Vector2> : VectorCodec<2> {};
template <> struct FieldCodec<Vector3> : VectorCodec<3> {};
template <> struct FieldCodec<Vector4> : VectorCodec<4> {};

// Rotations are written as Euler angles in degrees.
template <> struct FieldCodec<Quaternion> {
    static void Read(Quaternion& value, const Json& json, const ReadContext& context) {
        Vector3 degrees{0.0f};
        VectorCodec<3>::Read(degrees, json, context);
        value = Math::FromEuler(degrees);
    }
    static Json Write(const Quaternion& value) { return VectorCodec<3>::Write(Math::ToEuler(value)); }
};

// Colours are [r, g, b, a] with components in [0, 1]; [r, g, b] means opaque.
template <> struct FieldCodec<Color> {
    static void Read(Color& value, const Json& json, const ReadContext& context);
    static Json Write(const Color& value) { return Json::array({value.r, value.g, value.b, value.a}); }
};

template <typename E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static void Read(E& value, const Json& json, const ReadContext& context) {
        for (const auto& [candidate, name] : EnumNames<E>::names) {
            if ((json.is_string() && json.get<std::string>() == name) ||
                (json.is_number_integer() && json.get<long long>() == static_cast<long long>(candidate))) {
                value = candidate;
                return;
            }
        }
        std::string expected;
        for (const auto& [candidate, name] : EnumNames<E>::names) {
            expected += (expected.empty() ? "" : ", ") + std::string(name);
        }
        context.Fail("expected one of " + expected + ", found " + json.dump());
    }
    static Json Write(E value) {
        for (const auto& [candidate, name] : EnumNames<E>::names) {
            if (candidate == value) {
                return name;
            }
        }
        return static_cast<long long>(value);
    }
};

template <typename V> struct FieldCodec<std::vector<V>> {
    static void Read(std::vector<V>& value, const Json& json, ReadContext& context) {
        if (!json.is_array()) {
            context.Fail("expected an array, found " + DescribeJsonType(json));
        }
        value.clear();
        value.resize(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            ReadContext element = context.Child(std::to_string(i));
            FieldCodec<V>::Read(value[i], json[i], element);
        }
    }
    static Json Write(const std::vector<V>& value) {
        Json array = Json::array();
        for (const V& element : value) {
            array.push_back(FieldCodec<V>::Write(element));
        }
        return array;
    }
    static void Visit(std::vector<V>& value, const std::string& slotPath, const ReferenceVisitor& visit) {
        if constexpr (requires(V & v) { FieldCodec<V>::Visit(v, slotPath, visit); }) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                FieldCodec<V>::Visit(value[i], slotPath + "/" + std::to_string(i), visit);
            }
        }
    }
    static void Hold(std::vector<V>& value) {
        if constexpr (requires(V & v) { FieldCodec<V>::Hold(v); }) {
            for (V& element : value) {
                FieldCodec<V>::Hold(element);
            }
        }
    }
};

// Reads an object reference: "Path/To/Object", or {"object": path,
// "component": "TypeName"}; null for none. Records it in the context.
void ReadObjectReference(const Json& json, ReadContext& context, const TypeInfo* fieldComponentType,
                         bool fieldIsSceneObject);

// `object`'s path from its root, or {"object": path, "component": class}
// when `component` is given; null for no object.
Json WriteObjectReference(const SceneObject* object, const Component* component);

// Points a Ref<T> at an object or at a component of it.
template <typename T> class RefSlot final : public ReferenceSlot {
public:
    explicit RefSlot(Ref<T>& ref) : ref(ref) {}
    bool Assign(SceneObject* object, const TypeInfo* componentType) override;

private:
    Ref<T>& ref;
};

template <typename T> struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& value, const Json& json, ReadContext& context) {
        value.Reset();
        if constexpr (std::is_same_v<T, SceneObject>) {
            ReadObjectReference(json, context, nullptr, true);
        } else {
            ReadObjectReference(json, context, &RequireType(typeid(T)), false);
        }
    }
    // A placed reference as a template would name it (for the inspector);
    // an empty one, or a template's unresolved prototype, writes null.
    static Json Write(const Ref<T>& value) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return WriteObjectReference(value.Get(), nullptr);
        } else {
            T* target = value.Get();
            return target != nullptr && target->HasOwner()
                       ? WriteObjectReference(&target->GetSceneObject(), target)
                       : Json(nullptr);
        }
    }
    static void Visit(Ref<T>& value, const std::string& slotPath, const ReferenceVisitor& visit) {
        RefSlot<T> slot(value);
        visit(slotPath, slot);
    }
};

// Asset references are paths relative to the assets folder, or null.
template <typename T>
requires std::is_base_of_v<DataAsset, T>
struct FieldCodec<AssetRef<T>> {
    static void Read(AssetRef<T>& value, const Json& json, ReadContext& context) {
        if (json.is_null()) {
            value.reset();
            return;
        }
        if (!json.is_string()) {
            context.Fail("expected an asset path or null, found " + DescribeJsonType(json));
        }
        if (context.assets == nullptr) {
            context.Fail("asset references cannot be resolved here");
        }
        value = std::static_pointer_cast<T>(
            context.assets->Resolve(json.get<std::string>(), RequireType(typeid(T)), context));
    }
    static Json Write(const AssetRef<T>& value) {
        return value && !value->AssetPath().empty() ? Json(value->AssetPath()) : Json(nullptr);
    }
    static void Hold(AssetRef<T>& value) { value = engine::Hold(value); }
};

// Plain structs with designer fields of their own (they declare Describe).
template <typename V>
concept HasDescribe = requires {
    &V::Describe;
};
template <typename V>
concept DescribedStruct = std::is_class_v<V> && HasDescribe<V>;

template <DescribedStruct V> struct FieldCodec<V> {
    static void Read(V& value, const Json& json, ReadContext& context) {
        if (!json.is_object()) {
            context.Fail("expected an object, found " + DescribeJsonType(json));
        }
        ReadFields(RequireType(typeid(V)), Instance{.plain = &value}, json, context);
    }
    static Json Write(const V& value) {
        return WriteFields(RequireType(typeid(V)), Instance{.plain = const_cast<V*>(&value)});
    }
    static void Visit(V& value, const std::string& slotPath, const ReferenceVisitor& visit) {
        VisitFieldReferences(RequireType(typeid(V)), Instance{.plain = &value}, slotPath, visit);
    }
    static void Hold(V& value) { HoldFieldAssets(RequireType(typeid(V)), Instance{.plain = &value}); }
};

template <typename T> bool RefSlot<T>::Assign(SceneObject* object, const TypeInfo* componentType) {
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
            if (typed != nullptr &&
                (componentType == nullptr || componentType->isInstance(component.get()))) {
                ref = Ref<T>(typed);
                return true;
            }
        }
        return false;
    }
}

} // namespace engine
