/*
 * Converts response lists between JSON arrays and vectors of ResponseEntry. For each entry the
 * target is read first, because its type decides which methods exist, then the method is looked
 * up, and only then the argument, whose form the method decides. A mismatch fails at the JSON key
 * concerned while the list is read, so Invoke can call the stored method without searching for it.
 * Writing produces the same keys from the stored entry.
 */
#include "engine/assets/ResponseList.h"

#include "engine/assets/FieldJson.h"

#include <stdexcept>

namespace engine {
namespace {

// The kind the method declares picks the codec, not the type of the JSON value, so the stored
// variant holds the alternative the method was registered for.
MethodArgument ReadArgument(const MethodInfo& method, const Json& json, const ReadContext& context) {
    switch (method.argument) {
    case ArgumentKind::Bool: {
        bool value = false;
        FieldCodec<bool>::Read(value, json, context);
        return value;
    }
    case ArgumentKind::Int: {
        int value = 0;
        FieldCodec<int>::Read(value, json, context);
        return value;
    }
    case ArgumentKind::Float: {
        float value = 0.0f;
        FieldCodec<float>::Read(value, json, context);
        return value;
    }
    case ArgumentKind::String: {
        std::string value;
        FieldCodec<std::string>::Read(value, json, context);
        return value;
    }
    case ArgumentKind::None:
    case ArgumentKind::Payload:
        break;
    }
    context.Fail("the method \"" + method.name + "\" takes no fixed argument");
}

// Fills one of the entry's two targets and returns the type to search for the method. An "asset"
// key is looked at first.
const TypeInfo& TargetType(const Json& json, ResponseEntry& entry, const ReadContext& context) {
    if (json.contains("asset")) {
        ReadContext at = context.Child("asset");
        FieldCodec<AssetRef<DataAsset>>::Read(entry.assetTarget, json["asset"], at);
        if (!entry.assetTarget) {
            at.Fail("expected the path of a data asset");
        }
        // Looked up from the loaded object, so methods of its own class are found and not just
        // those of DataAsset.
        const TypeInfo* type = TypeRegistry::Global().Of(*entry.assetTarget);
        if (type == nullptr) {
            at.Fail("the asset's class has no methods callable by name");
        }
        return *type;
    }
    if (!json.contains("target")) {
        context.Fail("a response needs a \"target\" (an object and component) or an \"asset\"");
    }
    ReadContext at = context.Child("target");
    if (!json["target"].is_object() || !json["target"].contains("component")) {
        at.Fail(
            "expected {\"object\": path, \"component\": class}: a response must name its component class");
    }
    FieldCodec<Ref<Component>>::Read(entry.target, json["target"], at);
    // The codec has recorded the reference under this slot path. The class comes from that record,
    // since no live component exists while parsing.
    return *context.references->at(at.slotPath).componentType;
}

// Reads one entry: {"target": reference | "asset": path, "method": name, "argument": value}.
ResponseEntry ReadResponseEntry(const Json& json, const ReadContext& context,
                                std::optional<std::type_index> payload) {
    if (!json.is_object()) {
        context.Fail("expected a response object, found " + DescribeJsonType(json));
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "target" && key != "asset" && key != "method" && key != "argument") {
            context.Child(key).Fail("unknown key \"" + key + "\" of a response");
        }
    }
    ResponseEntry entry;
    const TypeInfo& type = TargetType(json, entry, context);
    ReadContext methodAt = context.Child("method");
    std::string methodName;
    if (!json.contains("method")) {
        context.Fail("a response needs a \"method\"");
    }
    FieldCodec<std::string>::Read(methodName, json["method"], methodAt);
    entry.method = type.FindMethod(methodName);
    if (entry.method == nullptr) {
        methodAt.Fail(type.name + " has no method \"" + methodName + "\" callable by name");
    }
    // Without a fixed argument, a typed list hands its raised value to a method taking that type.
    const bool passesPayload =
        !json.contains("argument") && payload && entry.method->parameterType == payload;
    // On a float list, a method taking float with no "argument" gets the raised value; with an
    // "argument" it gets that fixed value instead. A list of void has no payload type, so a method
    // of kind Payload is refused here.
    if (entry.method->argument == ArgumentKind::Payload && !passesPayload) {
        methodAt.Fail("the method \"" + methodName + "\" takes a value this response list does not carry");
    }
    if (json.contains("argument")) {
        ReadContext at = context.Child("argument");
        entry.argument = ReadArgument(*entry.method, json["argument"], at);
    } else if (entry.method->argument != ArgumentKind::None && !passesPayload) {
        // An int list with a method taking float ends here when no "argument" is given, as the two
        // types differ.
        context.Fail("the method \"" + methodName + "\" needs an \"argument\"");
    }
    return entry;
}

Json WriteResponseEntry(const ResponseEntry& entry) {
    Json json = Json::object();
    // A target that is gone or has no owner writes no "target" key.
    if (entry.assetTarget) {
        json["asset"] = entry.assetTarget->AssetPath();
    } else if (Component* target = entry.target.Get(); target != nullptr && target->HasOwner()) {
        json["target"] = WriteObjectReference(&target->GetSceneObject(), target);
    }
    json["method"] = entry.method != nullptr ? entry.method->name : "";
    // The empty alternative and a std::any have no JSON form here, so "argument" is left out for
    // them.
    std::visit(
        [&](const auto& value) {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                          std::is_same_v<V, std::string>) {
                json["argument"] = value;
            }
        },
        entry.argument);
    return json;
}

void ReadResponses(const ValueDescriptor& type, void* value, const Json& json, const ReadContext& context) {
    if (!json.is_array()) {
        context.Fail("expected an array of responses, found " + DescribeJsonType(json));
    }
    std::optional<std::type_index> payload;
    // typeid(void) is how CustomValue::Detail marks a list that carries no value; the optional
    // then stays empty.
    if (type.detail != typeid(void)) {
        payload = type.detail;
    }
    auto& entries = *static_cast<std::vector<ResponseEntry>*>(value);
    // Reading replaces the list whole, so an override does not add to the entries it inherits.
    entries.clear();
    for (std::size_t i = 0; i < json.size(); ++i) {
        // The index becomes part of the slot path, as in "onHit/0/target" for a field onHit, which
        // matches the path CustomValue::Visit builds when references are remapped.
        entries.push_back(ReadResponseEntry(json[i], context.Child(std::to_string(i)), payload));
    }
}

Json WriteResponses(const ValueDescriptor&, const void* value) {
    Json array = Json::array();
    for (const ResponseEntry& entry : *static_cast<const std::vector<ResponseEntry>*>(value)) {
        array.push_back(WriteResponseEntry(entry));
    }
    return array;
}

} // namespace

// One codec serves lists of every payload type: they share this key, and the payload type arrives
// in the descriptor's detail.
void AddResponseListCodec() {
    AddJsonCodec(typeid(std::vector<ResponseEntry>), JsonCodec{&ReadResponses, &WriteResponses});
}

} // namespace engine
