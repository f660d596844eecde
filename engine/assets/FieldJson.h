#pragma once

#include "engine/core/ReadContext.h"
#include "engine/core/Reflection.h"
#include "engine/core/ValueDescriptor.h"
#include "engine/json/Json.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

// The one reader and writer of designer fields as JSON: it interprets the
// field descriptors reflection builds (ValueDescriptor). Bad input fails at
// the context, which names the file and the field.

void ReadValue(const ValueDescriptor& type, void* value, const Json& json, const ReadContext& context);
Json WriteValue(const ValueDescriptor& type, const void* value);

// One field of `instance`, with its declared bounds checked.
void ReadField(const FieldInfo& field, const Instance& instance, const Json& json, const ReadContext& context);
Json WriteField(const FieldInfo& field, const Instance& instance);

// Reads the fields of a reflected instance from a JSON object: every key
// must name a field (keys listed in `skipKeys` are left to the caller).
void ReadFields(const TypeInfo& type, const Instance& instance, const Json& object, const ReadContext& context,
                std::initializer_list<std::string_view> skipKeys = {});
Json WriteFields(const TypeInfo& type, const Instance& instance);

// How a value of type V is read and written: through its descriptor, unless
// specialised. A specialisation serves a custom field type (see CustomValue)
// once AddJsonCodec<V>() has added it.
template <typename V> struct FieldCodec {
    static void Read(V& value, const Json& json, const ReadContext& context) {
        ReadValue(DescriptorOf<V>(), &value, json, context);
    }
    static Json Write(const V& value) { return WriteValue(DescriptorOf<V>(), &value); }
};

// The reader and writer of custom field types added under one key; they
// receive the value the type's CustomValue::View names.
struct JsonCodec {
    void (*read)(const ValueDescriptor& type, void* value, const Json& json, const ReadContext& context) = nullptr;
    Json (*write)(const ValueDescriptor& type, const void* value) = nullptr;
};
void AddJsonCodec(std::type_index key, JsonCodec codec);
const JsonCodec* FindJsonCodec(std::type_index key);

// Adds the specialised FieldCodec<V> for fields of custom type V.
template <typename V> void AddJsonCodec() {
    AddJsonCodec(typeid(V), JsonCodec{
                                [](const ValueDescriptor&, void* value, const Json& json, const ReadContext& context) {
                                    FieldCodec<V>::Read(*static_cast<V*>(value), json, context);
                                },
                                [](const ValueDescriptor&, const void* value) {
                                    return FieldCodec<V>::Write(*static_cast<const V*>(value));
                                }});
}

std::string DescribeJsonType(const Json& value);
// A JSON number as a float; fails (at `context`) for other values and for
// numbers beyond a float's range. `what` names the expected value.
float ReadFloat(const Json& json, const ReadContext& context, const std::string& what);

// Reads an object reference: "Path/To/Object", or {"object": path,
// "component": "TypeName"}; null for none. Records it in the context.
void ReadObjectReference(const Json& json, const ReadContext& context, const TypeInfo* fieldComponentType,
                         bool fieldIsSceneObject);
// `object`'s path from its root, or {"object": path, "component": class}
// when `component` is given; null for no object.
Json WriteObjectReference(const SceneObject* object, const Component* component);

} // namespace engine
