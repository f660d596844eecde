#include "engine/core/HookLists.h"

#include "engine/core/Behaviour.h"

#include <typeindex>
#include <unordered_map>

namespace engine {
namespace {

constexpr std::uint8_t BitOf(HookLists::Hook hook) {
    return static_cast<std::uint8_t>(1u << hook);
}

// Per class: the per-frame hooks found not overridden. Whether a class
// overrides a virtual function is the same for every instance and world.
std::unordered_map<std::type_index, std::uint8_t>& MissingHooks() {
    static std::unordered_map<std::type_index, std::uint8_t> missing;
    return missing;
}

} // namespace

void HookLists::Call(Behaviour& behaviour, Hook hook) {
    switch (hook) {
    case HookLists::FixedUpdate:
        behaviour.FixedUpdate();
        break;
    case HookLists::Update:
        behaviour.Update();
        break;
    case HookLists::LateUpdate:
        behaviour.LateUpdate();
        break;
    case HookLists::Count:
        break;
    }
}

void HookLists::Add(Behaviour& behaviour) {
    const auto known = MissingHooks().find(typeid(behaviour));
    const std::uint8_t missing = known != MissingHooks().end() ? known->second : 0;
    for (std::size_t hook = 0; hook < Count; ++hook) {
        if ((missing & BitOf(static_cast<Hook>(hook))) == 0) {
            lists[hook].push_back(&behaviour);
        }
    }
}

void HookLists::Run(Hook hook) {
    std::vector<Behaviour*>& list = lists[hook];
    const std::uint8_t bit = BitOf(hook);
    // A fixed count: behaviours made by a hook wait for the next walk.
    const std::size_t count = list.size();
    ++walks;
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = list[i];
        if (behaviour == nullptr || !behaviour->started || !behaviour->IsEnabledInWorld()) {
            continue;
        }
        Call(*behaviour, hook);
        // The list may have grown meanwhile; the entry is found again by index.
        if ((behaviour->baseHooksRun & bit) != 0) {
            MissingHooks()[typeid(*behaviour)] |= bit;
            list[i] = nullptr;
            holes[hook] = true;
        }
    }
    --walks;
    Compact(hook);
}

void HookLists::RemoveDestroyed() {
    for (std::size_t hook = 0; hook < Count; ++hook) {
        for (Behaviour*& behaviour : lists[hook]) {
            if (behaviour != nullptr && behaviour->destroying) {
                behaviour = nullptr;
                holes[hook] = true;
            }
        }
        Compact(hook);
    }
}

void HookLists::Compact(std::size_t hook) {
    if (holes[hook] && walks == 0) {
        std::erase(lists[hook], nullptr);
        holes[hook] = false;
    }
}

} // namespace engine
