#pragma once

#include "engine/core/DataAsset.h"
#include "game/events/EventChannel.h"

// A channel whose raise carries one value of type T to every callback.
template <typename T> class BaseGameEvent : public engine::DataAsset {
public:
    using Callback = TarvelCore::Events::EventCallback<const T&>;

    // Calls every callback with `value`, in the order they were added.
    void Invoke(T value) { _action.Raise(value); }
    void AddListener(const Callback& callback) { _action.Add(callback); }
    void RemoveListener(const Callback& callback) { _action.Remove(callback); }
    std::size_t CallbackCount() const { return _action.Size(); }

private:
    TarvelCore::Events::EventChannel<const T&> _action;
};
