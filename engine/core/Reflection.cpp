#include "engine/core/Reflection.h"

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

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
    for (const TypeInfo* type = this; type != nullptr; type = type->base) {
        for (const MethodInfo& method : type->ownMethods) {
            if (method.name == methodName) {
                return &method;
            }
        }
    }
    return nullptr;
}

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
    if (byName.contains(type->name)) {
        Log::Error("two reflected classes are named {}", type->name);
    }
    ENGINE_ASSERT(!byName.contains(type->name), "two reflected classes share a name");
    TypeInfo& added = *type;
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

std::string DescribeJsonType(const Json& value) {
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

void ReadFields(const TypeInfo& type, const Instance& instance, const Json& object, ReadContext& context,
                std::initializer_list<std::string_view> skipKeys) {
    for (const auto& [key, value] : object.items()) {
        if (std::ranges::find(skipKeys, key) != skipKeys.end()) {
            continue;
        }
        ReadContext fieldContext = context.Child(key);
        const FieldInfo* field = type.FindField(key);
        if (field == nullptr) {
            fieldContext.Fail("unknown field \"" + key + "\" of " + type.name);
        }
        field->Read(instance, value, fieldContext);
    }
}

Json WriteFields(const TypeInfo& type, const Instance& instance) {
    Json object = Json::object();
    for (const FieldInfo* field : type.Fields()) {
        object[field->Name()] = field->Write(instance);
    }
    return object;
}

void CopyFields(const TypeInfo& type, const Instance& from, const Instance& to) {
    for (const FieldInfo* field : type.Fields()) {
        field->Copy(from, to);
    }
}

void VisitFieldReferences(const TypeInfo& type, const Instance& instance, const std::string& slotPath,
                          const ReferenceVisitor& visit) {
    for (const FieldInfo* field : type.Fields()) {
        field->VisitReferences(instance, slotPath.empty() ? field->Name() : slotPath + "/" + field->Name(),
                               visit);
    }
}

void HoldFieldAssets(const TypeInfo& type, const Instance& instance) {
    for (const FieldInfo* field : type.Fields()) {
        field->HoldAssets(instance);
    }
}

float ReadFloat(const Json& json, const ReadContext& context, const std::string& what) {
    if (!json.is_number()) {
        context.Fail("expected " + what + ", found " + DescribeJsonType(json));
    }
    const double value = json.get<double>();
    if (!(std::abs(value) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        context.Fail("expected " + what + " within the range of a float, found " + DescribeJsonType(json));
    }
    return static_cast<float>(value);
}

void ReadObjectReference(const Json& json, ReadContext& context, const TypeInfo* fieldComponentType,
                         bool fieldIsSceneObject) {
    if (json.is_null()) {
        return;
    }
    if (context.references == nullptr) {
        context.Fail("only templates and scenes can refer to scene objects");
    }
    ObjectReference reference;
    reference.pointer = context.pointer;
    reference.componentType = fieldComponentType;
    if (json.is_string()) {
        reference.objectPath = json.get<std::string>();
    } else if (json.is_object() && json.contains("object") && json["object"].is_string()) {
        reference.objectPath = json["object"].get<std::string>();
        for (const auto& [key, value] : json.items()) {
            if (key != "object" && key != "component") {
                context.Child(key).Fail("unknown key \"" + key + "\" in an object reference");
            }
        }
        if (json.contains("component")) {
            const Json& name = json["component"];
            const TypeInfo* named =
                name.is_string() ? TypeRegistry::Global().Find(name.get<std::string>()) : nullptr;
            if (named == nullptr || named->kind != TypeKind::Component) {
                context.Child("component")
                    .Fail("expected the name of a component class, found " + name.dump());
            }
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
    for (const Transform* parent = object->GetTransform().Parent(); parent != nullptr;
         parent = parent->Parent()) {
        path = parent->GetSceneObject().Name() + "/" + path;
    }
    const TypeInfo* type = component != nullptr ? TypeRegistry::Global().Of(*component) : nullptr;
    if (type == nullptr) {
        return path;
    }
    return Json{{"object", path}, {"component", type->name}};
}

void FieldCodec<Color>::Read(Color& value, const Json& json, const ReadContext& context) {
    const bool valid = json.is_array() && (json.size() == 3 || json.size() == 4) &&
                       std::ranges::all_of(json, [](const Json& c) { return c.is_number(); });
    if (!valid) {
        context.Fail("expected a colour [r, g, b] or [r, g, b, a], found " + DescribeJsonType(json));
    }
    const auto channel = [&](std::size_t index) {
        return ReadFloat(json[index], context, "a colour channel (at index " + std::to_string(index) + ")");
    };
    value = Color{channel(0), channel(1), channel(2), json.size() == 4 ? channel(3) : 1.0f};
}

} // namespace engine
