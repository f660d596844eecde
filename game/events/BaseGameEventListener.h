#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

// Answers a typed channel while enabled by running its response list with
// the raised value, at once or `_delay` seconds of game time later (with
// the value of that raise, whatever was raised since).
template <typename T, typename TGameEvent, typename TResponse>
class BaseGameEventListener : public engine::Behaviour {
public:
    // Declares the fields for the concrete listener class `Self`.
    template <typename Self> static void Describe(engine::TypeBuilder<Self>& type) {
        type.Field("_event", &BaseGameEventListener::_event);
        type.Field("_delay", &BaseGameEventListener::_delay).Minimum(0.0);
        type.Field("Response", &BaseGameEventListener::Response);
        type.Method("OnEventRaised", &BaseGameEventListener::OnEventRaised);
    }

    TResponse Response;

    void OnEventRaised(const T& value) {
        if (_delay != 0.0f) {
            StartRoutine(LateEventRaised(value));
            return;
        }
        Response.Invoke(value);
    }

    // Without a channel nothing is registered (the same choice as the untyped listener).
    void OnEnable() override {
        if (_event) {
            _event->AddListener(
                TGameEvent::Callback::template Bind<&BaseGameEventListener::OnEventRaised>(this));
        }
    }
    void OnDisable() override {
        if (_event) {
            _event->RemoveListener(
                TGameEvent::Callback::template Bind<&BaseGameEventListener::OnEventRaised>(this));
        }
    }

    void SetEvent(engine::AssetRef<TGameEvent> channel) { _event = std::move(channel); }
    void SetDelay(float seconds) { _delay = seconds < 0.0f ? 0.0f : seconds; }

private:
    engine::Routine LateEventRaised(T value) {
        co_await engine::WaitForSeconds{_delay};
        Response.Invoke(value);
    }

    engine::AssetRef<TGameEvent> _event;
    float _delay = 0.0f;
};
