/*
 * Converts reflected values to and from JSON by switching on the kind in their descriptor.
 * ReadFields looks up each JSON key as a field, ReadField reads that field in place and then
 * checks its bounds, and ReadValue does the conversion, recursing for lists and structs; the Write
 * functions mirror this path. Custom kinds go through one process-wide codec table, which must
 * hold their codec before such a field is read or written. Object references are not resolved here
 * but recorded in the context. Reading writes straight into the target, so a failure part way
 * leaves earlier values changed.
 */
#include "engine/assets/FieldJson.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace engine {
namespace {

// Built on the first call, so codecs can be added at any point of start-up, whatever order static
// objects are initialised in.
std::map<std::type_index, JsonCodec>& Codecs() {
    static std::map<std::type_index, JsonCodec> codecs;
    return codecs;
}

// The length must match exactly: [1, 2] for a Vector3 fails with "expected an array of 3 numbers,
// found an array".
void ReadFloats(float* values, int count, const Json& json, const ReadContext& context) {
    const std::string expected = "an array of " + std::to_string(count) + " numbers";
    if (!json.is_array() || json.size() != static_cast<std::size_t>(count)) {
        context.Fail("expected " + expected + ", found " + DescribeJsonType(json));
    }
    for (int i = 0; i < count; ++i) {
        // The context points at the whole array, so the index goes into the message. Numbers are
        // stored as they are read: a bad third one leaves the first two already written.
        values[i] = ReadFloat(json[i], context, expected + " (at index " + std::to_string(i) + ")");
    }
}

Json WriteFloats(const float* values, int count) {
    Json array = Json::array();
    for (int i = 0; i < count; ++i) {
        array.push_back(values[i]);
    }
    return array;
}

// Unsigned values above the signed 64-bit range would wrap if read as signed.
int ReadInt(const Json& json, const ReadContext& context) {
    constexpr auto largest = static_cast<unsigned long long>(std::numeric_limits<int>::max());
    // The parser stores non-negative integers as unsigned and negative ones as signed, hence the
    // two branches. 2147483647 passes and 2147483648 fails; 3.0 is a float in JSON and is refused
    // as well.
    const bool fits = json.is_number_unsigned() ? json.get<unsigned long long>() <= largest
                                                : json.is_number_integer() &&
                                                      json.get<long long>() >= std::numeric_limits<int>::min() &&
                                                      json.get<long long>() <= std::numeric_limits<int>::max();
    if (!fits) {
        context.Fail("expected a 32-bit integer, found " + DescribeJsonType(json));
    }
    return json.get<int>();
}

// Colours are [r, g, b, a] with components in [0, 1]; [r, g, b] means opaque.
void ReadColor(Color& value, const Json& json, const ReadContext& context) {
    // The array test comes first, so the size and element tests apply to arrays alone.
    const bool valid = json.is_array() && (json.size() == 3 || json.size() == 4) &&
                       std::ranges::all_of(json, [](const Json& c) { return c.is_number(); });
    if (!valid) {
        context.Fail("expected a colour [r, g, b] or [r, g, b, a], found " + DescribeJsonType(json));
    }
    const auto channel = [&](std::size_t index) {
        return ReadFloat(json[index], context, "a colour channel (at index " + std::to_string(index) + ")");
    };
    // All channels are read before the assignment, so a bad one leaves the old colour. [1, 0.5, 0]
    // becomes (1, 0.5, 0, 1).
    value = Color{channel(0), channel(1), channel(2), json.size() == 4 ? channel(3) : 1.0f};
}


// Enums are read from a name or an integer.
void ReadEnum(const ValueDescriptor& type, void* value, const Json& json, const ReadContext& context) {
    for (const EnumValue& candidate : type.names) {
        // Names must match exactly, case included. An integer must equal a listed value, and a
        // float such as 1.0 matches nothing.
        if ((json.is_string() && json.get<std::string>() == candidate.name) ||
            (json.is_number_integer() && json.get<long long>() == candidate.value)) {
            type.setEnumValue(value, candidate.value);
            return;
        }
    }
    // No candidate matched, so the message lists the accepted names, separated by commas, in the
    // order the descriptor holds them.
    std::string expected;
    for (const EnumValue& candidate : type.names) {
        expected += (expected.empty() ? "" : ", ") + std::string(candidate.name);
    }
    context.Fail("expected one of " + expected + ", found " + json.dump());
}

Json WriteEnum(const ValueDescriptor& type, const void* value) {
    const long long number = type.enumValue(value);
    // Where two names share a number the first listed is written, so a value read from the second
    // name comes back under the first.
    for (const EnumValue& candidate : type.names) {
        if (candidate.value == number) {
            return candidate.name;
        }
    }
    // A number that has no name is written as the plain integer.
    return number;
}

void ReadList(const ValueDescriptor& type, void* value, const Json& json, const ReadContext& context) {
    if (!json.is_array()) {
        context.Fail("expected an array, found " + DescribeJsonType(json));
    }
    // The list takes the length of the JSON array first, because at() needs the element to exist;
    // an empty array leaves an empty list. Each element gets a child context named by its index,
    // so a failure in the second one is reported under "1".
    type.resize(value, json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        ReadValue(*type.element, type.at(value, i), json[i], context.Child(std::to_string(i)));
    }
}

Json WriteList(const ValueDescriptor& type, const void* value) {
    Json array = Json::array();
    // at() takes a mutable pointer; the cast serves to get element addresses, and nothing is
    // written through them here.
    void* list = const_cast<void*>(value);
    for (std::size_t i = 0; i < type.size(value); ++i) {
        array.push_back(WriteValue(*type.element, type.at(list, i)));
    }
    return array;
}

// Asset references are paths relative to the assets folder, or null.
void ReadAssetReference(const ValueDescriptor& type, void* value, const Json& json, const ReadContext& context) {
    if (json.is_null()) {
        type.setAsset(value, nullptr);
        return;
    }
    if (!json.is_string()) {
        context.Fail("expected an asset path or null, found " + DescribeJsonType(json));
    }
    // Null was accepted above, so input whose asset references are all null can be read without a
    // resolver.
    if (context.assets == nullptr) {
        context.Fail("asset references cannot be resolved here");
    }
    // With an AssetDatabase this may load another file while the current one is still being read,
    // and the handle stored does not own the asset. RequireType gives the class the field expects.
    type.setAsset(value, context.assets->Resolve(json.get<std::string>(), RequireType(type.target), context));
}

Json WriteAssetReference(const ValueDescriptor& type, const void* value) {
    const std::shared_ptr<DataAsset> asset = type.asset(value);
    // An asset without a path cannot be named in JSON, so it is written as null, just like an
    // empty reference.
    return asset && !asset->AssetPath().empty() ? Json(asset->AssetPath()) : Json(nullptr);
}

const JsonCodec& RequireCodec(const ValueDescriptor& type) {
    const JsonCodec* codec = FindJsonCodec(type.target);
    // Logged ahead of the assertion because the assertion's fixed text cannot name the type
    // concerned.
    if (codec == nullptr) {
        Log::Error("no JSON codec was added for designer fields of type {}", type.type.name());
    }
    ENGINE_ASSERT(codec != nullptr, "a custom designer field type has no JSON codec");
    return *codec;
}

} // namespace

// The casts below are unchecked: `value` must point at an object of exactly the C++ type that
// `type.kind` stands for.
void ReadValue(const ValueDescriptor& type, void* value, const Json& json, const ReadContext& context) {
    switch (type.kind) {
    case ValueKind::Bool:
        if (!json.is_boolean()) {
            context.Fail("expected true or false, found " + DescribeJsonType(json));
        }
        *static_cast<bool*>(value) = json.get<bool>();
        return;
    case ValueKind::Int:
        *static_cast<int*>(value) = ReadInt(json, context);
        return;
    case ValueKind::Float:
        *static_cast<float*>(value) = ReadFloat(json, context, "a number");
        return;
    case ValueKind::String:
        if (!json.is_string()) {
            context.Fail("expected a text, found " + DescribeJsonType(json));
        }
        *static_cast<std::string*>(value) = json.get<std::string>();
        return;
    case ValueKind::Vector2:
        // The address of the first component is used as a float array, which relies on the
        // components lying next to each other in memory.
        return ReadFloats(&(*static_cast<Vector2*>(value))[0], 2, json, context);
    case ValueKind::Vector3:
        return ReadFloats(&(*static_cast<Vector3*>(value))[0], 3, json, context);
    case ValueKind::Vector4:
        return ReadFloats(&(*static_cast<Vector4*>(value))[0], 4, json, context);
    case ValueKind::Quaternion: {
        // Rotations are written as Euler angles in degrees.
        Vector3 degrees{0.0f};
        // Read into a local first, so that a bad angle leaves the rotation unchanged.
        ReadFloats(&degrees[0], 3, json, context);
        *static_cast<Quaternion*>(value) = Math::FromEuler(degrees);
        return;
    }
    case ValueKind::Color:
        return ReadColor(*static_cast<Color*>(value), json, context);
    case ValueKind::Enum:
        return ReadEnum(type, value, json, context);
    case ValueKind::List:
        return ReadList(type, value, json, context);
    case ValueKind::ObjectRef: {
        // The reference is emptied first because ReadObjectReference never touches the field: for
        // null it returns at once, and otherwise it just records the path in the context. Without
        // the reset, null would keep the old target.
        type.resetReference(value);
        // A target of void marks a field that refers to a scene object itself, so there is no
        // component class to look up.
        const bool toSceneObject = type.target == typeid(void);
        return ReadObjectReference(json, context, toSceneObject ? nullptr : &RequireType(type.target),
                                   toSceneObject);
    }
    case ValueKind::AssetRef:
        return ReadAssetReference(type, value, json, context);
    case ValueKind::Struct:
        if (!json.is_object()) {
            context.Fail("expected an object, found " + DescribeJsonType(json));
        }
        // The struct is filled in place by the same rules as a whole instance: members the object
        // does not mention keep their values, and unknown keys fail.
        return ReadFields(RequireType(type.target), Instance{.plain = value}, json, context);
    case ValueKind::Custom:
        // The codec receives what view() returns for the field, not necessarily the field's own
        // address.
        return RequireCodec(type).read(type, type.view(value), json, context);
    }
}

Json WriteValue(const ValueDescriptor& type, const void* value) {
    switch (type.kind) {
    case ValueKind::Bool:
        return *static_cast<const bool*>(value);
    case ValueKind::Int:
        return *static_cast<const int*>(value);
    case ValueKind::Float:
        return *static_cast<const float*>(value);
    case ValueKind::String:
        return *static_cast<const std::string*>(value);
    case ValueKind::Vector2:
        return WriteFloats(&(*static_cast<const Vector2*>(value))[0], 2);
    case ValueKind::Vector3:
        return WriteFloats(&(*static_cast<const Vector3*>(value))[0], 3);
    case ValueKind::Vector4:
        return WriteFloats(&(*static_cast<const Vector4*>(value))[0], 4);
    case ValueKind::Quaternion: {
        // Different Euler angles can describe one rotation, so the numbers written may differ from
        // those once read.
        const Vector3 degrees = Math::ToEuler(*static_cast<const Quaternion*>(value));
        return WriteFloats(&degrees[0], 3);
    }
    case ValueKind::Color: {
        const Color& color = *static_cast<const Color*>(value);
        // Alpha is written even when opaque, so a colour read from three components comes back
        // with four.
        return Json::array({color.r, color.g, color.b, color.a});
    }
    case ValueKind::Enum:
        return WriteEnum(type, value);
    case ValueKind::List:
        return WriteList(type, value);
    case ValueKind::ObjectRef: {
        // A placed reference as a template would name it (for the inspector);
        // an empty one, or a template's unresolved prototype, writes null.
        const SceneObject* object = nullptr;
        const Component* component = nullptr;
        type.referenced(value, object, component);
        return WriteObjectReference(object, component);
    }
    case ValueKind::AssetRef:
        return WriteAssetReference(type, value);
    case ValueKind::Struct:
        // Instance holds a mutable pointer, hence the cast; writing fields only reads through it.
        return WriteFields(RequireType(type.target), Instance{.plain = const_cast<void*>(value)});
    case ValueKind::Custom:
        return RequireCodec(type).write(type, type.view(const_cast<void*>(value)));
    }
    // Each case above returns, so this is reached just for a kind that has no case.
    return nullptr;
}

void ReadField(const FieldInfo& field, const Instance& instance, const Json& json, const ReadContext& context) {
    void* value = field.Address(instance);
    // The value is stored before its bounds are checked, since the check works on the converted
    // number. An out-of-range number is therefore already in the field when the failure is raised.
    ReadValue(field.Type(), value, json, context);
    if (!field.minimum && !field.maximum) {
        return;
    }
    // A double holds any 32-bit int or float exactly, so one comparison serves both kinds.
    double number = 0.0;
    if (field.Type().kind == ValueKind::Int) {
        number = *static_cast<const int*>(value);
    } else if (field.Type().kind == ValueKind::Float) {
        number = *static_cast<const float*>(value);
    } else {
        // Bounds apply to single ints and floats; for other kinds they are not looked at.
        return;
    }
    // Both bounds are inclusive. With a minimum of 0.5 and a maximum of 1.5, reading 2 fails with
    // "expected a number >= 0.5 and <= 1.5"; with the maximum alone the text is "expected a number
    // <= 1.5".
    if ((field.minimum && number < *field.minimum) || (field.maximum && number > *field.maximum)) {
        std::string text = "expected a number";
        if (field.minimum) {
            text += " >= " + Json(*field.minimum).dump();
        }
        if (field.maximum) {
            text += std::string(field.minimum ? " and" : "") + " <= " + Json(*field.maximum).dump();
        }
        context.Fail(text);
    }
}

Json WriteField(const FieldInfo& field, const Instance& instance) {
    return WriteValue(field.Type(), field.Address(instance));
}

void ReadFields(const TypeInfo& type, const Instance& instance, const Json& object, const ReadContext& context,
                std::initializer_list<std::string_view> skipKeys) {
    // The loop follows the JSON keys, not the type's fields, so a field without a key keeps the
    // value it had, such as its default.
    for (const auto& [key, value] : object.items()) {
        // Tested before the lookup, so a skipped key needs no matching field, and a field of that
        // name is not read here.
        if (std::ranges::find(skipKeys, key) != skipKeys.end()) {
            continue;
        }
        ReadContext fieldContext = context.Child(key);
        const FieldInfo* field = type.FindField(key);
        if (field == nullptr) {
            fieldContext.Fail("unknown field \"" + key + "\" of " + type.name);
        }
        ReadField(*field, instance, value, fieldContext);
    }
}

Json WriteFields(const TypeInfo& type, const Instance& instance) {
    Json object = Json::object();
    for (const FieldInfo* field : type.Fields()) {
        object[field->Name()] = WriteField(*field, instance);
    }
    return object;
}

void AddJsonCodec(std::type_index key, JsonCodec codec) {
    // Adding a codec under a key already present replaces the earlier one, so repeated
    // registration leaves a single entry.
    Codecs()[key] = codec;
}

const JsonCodec* FindJsonCodec(std::type_index key) {
    auto found = Codecs().find(key);
    // The pointer stays valid while further codecs are added, because a std::map does not move its
    // entries.
    return found != Codecs().end() ? &found->second : nullptr;
}

std::string DescribeJsonType(const Json& value) {
    // Numbers and texts are shown with their value, so 5 gives "the integer 5", while arrays and
    // objects are named by kind alone, however large they are.
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "the integer " + value.dump();
    case Json::value_t::number_float:
        return "the number " + value.dump();
    case Json::value_t::string:
        return "the text " + value.dump();
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

float ReadFloat(const Json& json, const ReadContext& context, const std::string& what) {
    if (!json.is_number()) {
        context.Fail("expected " + what + ", found " + DescribeJsonType(json));
    }
    const double value = json.get<double>();
    // Checked before the cast, because converting a double beyond a float's range is undefined.
    // 1e39 is a valid double but exceeds the largest float, about 3.4e38, and fails. The negated
    // form also refuses NaN, for which the comparison is false.
    if (!(std::abs(value) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        context.Fail("expected " + what + " within the range of a float, found " + DescribeJsonType(json));
    }
    return static_cast<float>(value);
}

void ReadObjectReference(const Json& json, const ReadContext& context, const TypeInfo* fieldComponentType,
                         bool fieldIsSceneObject) {
    // Nothing is recorded for null, so a caller that wants the field cleared must do it
    // beforehand, as ReadValue does.
    if (json.is_null()) {
        return;
    }
    if (context.references == nullptr) {
        context.Fail("only templates and scenes can refer to scene objects");
    }
    // Built locally and stored under the context's slot path at the very end, so a reference that
    // fails a check is never recorded.
    ObjectReference reference;
    reference.pointer = context.pointer;
    // The field's own class is the default; a "component" key replaces it below with the class it
    // names.
    reference.componentType = fieldComponentType;
    if (json.is_string()) {
        reference.objectPath = json.get<std::string>();
    } else if (json.is_object() && json.contains("object") && json["object"].is_string()) {
        reference.objectPath = json["object"].get<std::string>();
        // Unknown keys are refused so that a misspelt "component" stops the read instead of being
        // silently dropped.
        for (const auto& [key, value] : json.items()) {
            if (key != "object" && key != "component") {
                context.Child(key).Fail("unknown key \"" + key + "\" in an object reference");
            }
        }
        if (json.contains("component")) {
            const Json& name = json["component"];
            // A value that is not a text and a name the registry does not know both give null, and
            // so share one error.
            const TypeInfo* named =
                name.is_string() ? TypeRegistry::Global().Find(name.get<std::string>()) : nullptr;
            if (named == nullptr || named->kind != TypeKind::Component) {
                context.Child("component")
                    .Fail("expected the name of a component class, found " + name.dump());
            }
            // The named class must be the field's class or derive from it. A field that refers to
            // a scene object accepts no component at all.
            if (fieldIsSceneObject || (fieldComponentType != nullptr && !named->IsA(*fieldComponentType))) {
                context.Child("component")
                    .Fail("a " + named->name + " does not fit a field that refers to " +
                          (fieldIsSceneObject ? std::string("a scene object") : fieldComponentType->name));
            }
            reference.componentType = named;
        }
    } else {
        context.Fail("expected an object path, {\"object\": path, \"component\": class} or null, found " +
                     DescribeJsonType(json));
    }
    // Covers both forms, the plain text and the "object" key.
    if (reference.objectPath.empty()) {
        context.Fail("an object path cannot be empty");
    }
    (*context.references)[context.slotPath] = std::move(reference);
}

Json WriteObjectReference(const SceneObject* object, const Component* component) {
    if (object == nullptr) {
        return nullptr;
    }
    std::string path = object->Name();
    // Walks up to the root, putting each parent's name in front: for C under B under A the path
    // grows from "C" to "B/C" to "A/B/C".
    for (const Transform* parent = object->GetTransform().Parent(); parent != nullptr;
         parent = parent->Parent()) {
        path = parent->GetSceneObject().Name() + "/" + path;
    }
    // The type is null without a component, or when the registry finds none for it; the path alone
    // is written in both cases.
    const TypeInfo* type = component != nullptr ? TypeRegistry::Global().Of(*component) : nullptr;
    if (type == nullptr) {
        return path;
    }
    return Json{{"object", path}, {"component", type->name}};
}

} // namespace engine
