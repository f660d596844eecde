#pragma once

#include "game/events/EventCallback.h"

#include <algorithm>
#include <vector>

namespace TarvelCore::Events {

// The callback list of a channel. It starts with one shared do-nothing
// entry, so raising never needs a test for an empty list. A raise walks a
// snapshot: callbacks added or removed during it take effect at the next raise.
template <typename... Args> class EventChannel {
public:
    EventChannel() { callbacks.push_back(EventCallback<Args...>::Function(&DoNothing)); }

    void Raise(Args... args) const {
        const std::vector<EventCallback<Args...>> snapshot = callbacks;
        for (const auto& callback : snapshot) {
            callback(args...);
        }
    }
    // The same callback added twice is called twice per raise.
    void Add(const EventCallback<Args...>& callback) { callbacks.push_back(callback); }
    // Removes the most recently added equal entry; does nothing when there is none.
    void Remove(const EventCallback<Args...>& callback) {
        auto found = std::find(callbacks.rbegin(), callbacks.rend(), callback);
        if (found != callbacks.rend()) {
            callbacks.erase(std::next(found).base());
        }
    }
    // Entries, the do-nothing one included.
    std::size_t Size() const { return callbacks.size(); }

private:
    static void DoNothing(Args...) {}
    std::vector<EventCallback<Args...>> callbacks;
};

} // namespace TarvelCore::Events
