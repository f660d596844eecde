#pragma once

#include "game/events/EventCallback.h"

#include <algorithm>
#include <vector>

namespace TarvelCore::Events {

// The callback list of a channel. It starts with one shared do-nothing
// entry, so raising never needs a test for an empty list. A raise calls the
// callbacks there were when it began: callbacks added or removed during it
// take effect at the next raise. It copies nothing: additions land past the
// end it walks to, and removals wait until the outermost raise is over.
template <typename... Args> class EventChannel {
public:
    EventChannel() { callbacks.push_back(EventCallback<Args...>::Function(&DoNothing)); }

    void Raise(Args... args) const {
        const RaiseScope scope(*this);
        const std::size_t count = callbacks.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A copy of the entry alone: a callback may add to the list, which may move it.
            const EventCallback<Args...> callback = callbacks[i];
            callback(args...);
        }
    }
    // The same callback added twice is called twice per raise.
    void Add(const EventCallback<Args...>& callback) { callbacks.push_back(callback); }
    // Removes the most recently added equal entry; does nothing when there is none.
    void Remove(const EventCallback<Args...>& callback) {
        if (raising > 0) {
            removals.push_back(callback);
        } else {
            RemoveNow(callback);
        }
    }
    // Entries, the do-nothing one included.
    std::size_t Size() const { return callbacks.size(); }

private:
    // Counts nested raises; the outermost one applies the removals made meanwhile, even if a callback throws.
    struct RaiseScope {
        const EventChannel& channel;
        explicit RaiseScope(const EventChannel& channel) : channel(channel) { ++channel.raising; }
        ~RaiseScope() {
            if (--channel.raising == 0) {
                for (const auto& removal : channel.removals) {
                    channel.RemoveNow(removal);
                }
                channel.removals.clear();
            }
        }
    };
    static void DoNothing(Args...) {}
    void RemoveNow(const EventCallback<Args...>& callback) const {
        auto found = std::find(callbacks.rbegin(), callbacks.rend(), callback);
        if (found != callbacks.rend()) {
            callbacks.erase(std::next(found).base());
        }
    }
    // Mutable: raising is const for the channel's users, yet applies the removals made meanwhile.
    mutable std::vector<EventCallback<Args...>> callbacks;
    mutable std::vector<EventCallback<Args...>> removals;
    mutable int raising = 0;
};

} // namespace TarvelCore::Events
