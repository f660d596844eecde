#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <type_traits>

namespace TarvelCore::Events {

// A callback a channel holds: an operation bound to a target. Two callbacks
// are equal when they have the same target and the same operation, so a
// listener can remove exactly what it added. A callback bound to an engine
// object is skipped once that object has been destroyed.
template <typename... Args> class EventCallback {
public:
    // Binds member function `Method` to `target`.
    template <auto Method, typename Class> static EventCallback Bind(Class* target) {
        EventCallback callback;
        callback.target = target;
        callback.invoke = &Call<Method, Class>;
        if constexpr (std::is_base_of_v<engine::Object, Class>) {
            callback.liveness = target->Life();
        }
        return callback;
    }
    // A free function without a target.
    static EventCallback Function(void (*function)(Args...)) {
        EventCallback callback;
        callback.target = reinterpret_cast<void*>(function);
        callback.invoke = &CallFree;
        return callback;
    }

    void operator()(Args... args) const {
        if (liveness.index != 0 && !engine::LiveTable::Alive(liveness)) {
            return;
        }
        invoke(target, args...);
    }
    friend bool operator==(const EventCallback& a, const EventCallback& b) {
        return a.target == b.target && a.invoke == b.invoke;
    }

private:
    template <auto Method, typename Class> static void Call(void* target, Args... args) {
        (static_cast<Class*>(target)->*Method)(args...);
    }
    static void CallFree(void* function, Args... args) {
        reinterpret_cast<void (*)(Args...)>(function)(args...);
    }

    void* target = nullptr;
    void (*invoke)(void*, Args...) = nullptr;
    engine::LiveId liveness;
};

} // namespace TarvelCore::Events
