/*
 * Ties a listener's subscription to its enabled time: enabling adds a callback to the channel,
 * disabling removes it, and a raise runs Response at once or through a routine that waits first.
 */
#include "game/events/GameEventListener.h"
#include "engine/core/TypeBuilder.h"

void GameEventListener::Describe(engine::TypeBuilder<GameEventListener>& type) {
    type.Field("_event", &GameEventListener::_event);
    type.Field("_delay", &GameEventListener::_delay).Minimum(0.0);
    type.Field("Response", &GameEventListener::Response);
    type.Method("OnEventRaised", &GameEventListener::OnEventRaised);
}

void GameEventListener::OnEnable() {
    if (_event) {
        _event->AddListener(GameEvent::Callback::Bind<&GameEventListener::OnEventRaised>(this));
    }
}

void GameEventListener::OnDisable() {
    if (_event) {
        // The callback is built anew here, so removal depends on binding the same method and
        // object as OnEnable did.
        _event->RemoveListener(GameEvent::Callback::Bind<&GameEventListener::OnEventRaised>(this));
    }
}

void GameEventListener::OnEventRaised() {
    // Each delayed raise starts its own routine. With a delay of 2, raises at 0 s and 1 s are
    // answered at about 2 s and 3 s.
    if (_delay != 0.0f) {
        StartRoutine(LateEventRaised());
        return;
    }
    Response.Invoke();
}

engine::Routine GameEventListener::LateEventRaised() {
    co_await engine::WaitForSeconds{_delay};
    Response.Invoke();
}
