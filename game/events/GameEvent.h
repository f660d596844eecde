#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/Reflected.h"
#include "game/events/EventChannel.h"

// A channel without payload: one part of the game raises it, any number of
// listeners answer, and neither holds the other. Shared by everything that
// refers to the asset; its listeners are run-time state only.
class GameEvent : public engine::DataAsset {
public:
    using Reflected = engine::ReflectedClass<GameEvent, engine::DataAsset>;
    using Callback = TarvelCore::Events::EventCallback<>;

    static void Describe(engine::TypeBuilder<GameEvent>& type);

    // Calls every callback in the order they were added, before returning.
    // An error thrown by a callback ends the raise and reaches the raiser.
    void Invoke() { _action.Raise(); }
    void AddListener(const Callback& callback) { _action.Add(callback); }
    void RemoveListener(const Callback& callback) { _action.Remove(callback); }
    std::size_t CallbackCount() const { return _action.Size(); }

private:
    TarvelCore::Events::EventChannel<> _action;
};
