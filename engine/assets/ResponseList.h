#pragma once

#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Reflection.h"
#include "engine/core/ValueDescriptor.h"

#include <any>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

// One designer-configured call: a method registered by name on a component
// of the scene, or on a data asset, with an optional fixed argument. An
// entry without a fixed argument on a typed list passes the raised value on.
struct ResponseEntry {
    Ref<Component> target;
    AssetRef<DataAsset> assetTarget;
    const MethodInfo* method = nullptr;
    MethodArgument argument;
};

// An ordered list of calls configured by designers, resolved when the
// asset is loaded: a missing target or method is an AssetError then.
// `Payload` is the type of the value the list passes on (void for none).
template <typename Payload = void> class ResponseListOf {
public:
    using PayloadType = Payload;

    const std::vector<ResponseEntry>& Entries() const { return entries; }
    std::vector<ResponseEntry>& MutableEntries() { return entries; }
    bool Empty() const { return entries.empty(); }

    // Calls every entry in order. Entries whose component has been destroyed
    // are skipped. Errors thrown by a call end the list and reach the caller.
    template <typename... Value> void Invoke(const Value&... value) const {
        static_assert(sizeof...(Value) == (std::is_void_v<Payload> ? 0 : 1),
                      "pass exactly the list's payload");
        // By index over the length at the start, on a copy of each entry: a
        // call may change the list without the walk reading freed entries
        // (entries added run from the next raise on, entries removed no
        // longer run), and a raise copies no list.
        const std::size_t count = entries.size();
        for (std::size_t index = 0; index < count && index < entries.size(); ++index) {
            const ResponseEntry entry = entries[index];
            Instance instance;
            if (entry.assetTarget) {
                instance.asset = entry.assetTarget.get();
            } else if (Component* component = entry.target.Get()) {
                instance.component = component;
            } else {
                continue;
            }
            if constexpr (sizeof...(Value) == 1) {
                const bool takesRaisedValue = std::holds_alternative<std::monostate>(entry.argument) &&
                                              entry.method->argument != ArgumentKind::None;
                if (takesRaisedValue) {
                    entry.method->call(instance, RaisedArgument(value...));
                    continue;
                }
            }
            entry.method->call(instance, entry.argument);
        }
    }

private:
    template <typename Value> static MethodArgument RaisedArgument(const Value& value) {
        if constexpr (std::is_same_v<Value, bool> || std::is_same_v<Value, int> ||
                      std::is_same_v<Value, float> || std::is_same_v<Value, std::string>) {
            return MethodArgument(value);
        } else {
            return MethodArgument(std::any(value));
        }
    }
    std::vector<ResponseEntry> entries;
};

using ResponseList = ResponseListOf<void>;

// A response list, or a named list class derived from one.
template <typename V>
concept HasPayloadType = requires {
    typename V::PayloadType;
};
template <typename V>
concept ResponseListType = HasPayloadType<V> && std::is_base_of_v<ResponseListOf<typename V::PayloadType>, V>;

// Response lists are read by the codec AddResponseListCodec adds, as an
// array of {"target": reference | "asset": path, "method": name, "argument": value}.
template <ResponseListType V> struct CustomValue<V> {
    using Key = std::vector<ResponseEntry>;
    using Payload = typename V::PayloadType;
    static void* View(V& value) { return &value.MutableEntries(); }
    static std::type_index Detail() {
        if constexpr (std::is_void_v<Payload>) {
            return typeid(void);
        } else {
            return typeid(Payload);
        }
    }
    static void Visit(V& value, const std::string& slotPath, const ReferenceVisitor& visit) {
        auto& entries = value.MutableEntries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            RefSlot<Component> slot(entries[i].target);
            visit(slotPath + "/" + std::to_string(i) + "/target", slot);
        }
    }
    static void Hold(V& value) {
        for (ResponseEntry& entry : value.MutableEntries()) {
            entry.assetTarget = engine::Hold(entry.assetTarget);
        }
    }
};

void AddResponseListCodec();

} // namespace engine
