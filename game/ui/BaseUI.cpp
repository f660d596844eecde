/*
 * Moves a panel through its show and hide cycle. Each step combines a state change, the panel's
 * active flag or an animator trigger, and a virtual hook that runs last. Show and Hide only begin
 * a transition, so the state stays at Showing or Hiding until SetShown or SetHidden is called.
 */
#include "game/ui/BaseUI.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/Log.h"
#include "engine/core/SetupError.h"

void BaseUI::Describe(engine::TypeBuilder<BaseUI>& type) {
    type.Field("_parentPanel", &BaseUI::_parentPanel);
    type.Field("_animator", &BaseUI::_animator);
    type.Field("_hook", &BaseUI::_hook);
    type.Method("Show", &BaseUI::Show);
    type.Method("SetShown", &BaseUI::SetShown);
    type.Method("Hide", &BaseUI::Hide);
    type.Method("SetHidden", &BaseUI::SetHidden);
}

void BaseUI::Init() {
    GetSceneObject().SetActive(true);
}

void BaseUI::Show() {
    SetCurrentState(UIState::Showing);
    // An animator placed inside the panel has to be active before it receives the trigger.
    SetPanelActive(true);
    if (_animator) {
        _animator->SetTrigger(param_Showing);
    }
    // Runs on each call, even when the state was already Showing; a repeat skips just the reports
    // in SetCurrentState.
    OnShowing();
}

void BaseUI::SetShown() {
    SetPanelActive(true);
    SetCurrentState(UIState::Shown);
    OnShown();
}

void BaseUI::Hide() {
    SetCurrentState(UIState::Hiding);
    if (_animator) {
        _animator->SetTrigger(param_Hiding);
    }
    OnHiding();
}

void BaseUI::SetHidden() {
    // The reports go out while the panel is still active, whereas OnHidden runs after it has been
    // deactivated.
    SetCurrentState(UIState::Hidden);
    SetPanelActive(false);
    OnHidden();
}

void BaseUI::SetPanelActive(bool active) {
    if (!_parentPanel) {
        throw engine::SetupError(GetSceneObject().Path() + ": BaseUI needs its _parentPanel set");
    }
    _parentPanel->GetSceneObject().SetActive(active);
}

void BaseUI::SetCurrentState(UIState state) {
    const UIState old = _currentState;
    // Stored before reporting, so a callback that reads CurrentState() sees the new value. If a
    // callback changes the state again, that nested call finishes its reports first, then this one
    // continues with its own state.
    _currentState = state;
    if (state == old) {
        return;
    }
    if (OnStateChanged) {
        OnStateChanged(state);
    }
    // A missing panel just gives an empty name in the log; SetPanelActive is where it throws.
    const std::string panelName = _parentPanel ? _parentPanel->GetSceneObject().Name() : std::string();
    engine::Log::Info("{} {}", panelName, UIStateName(state));
    switch (state) {
    case UIState::Showing:
        _hook.OnShowing.Invoke();
        break;
    case UIState::Shown:
        _hook.OnShown.Invoke();
        break;
    case UIState::Hiding:
        _hook.OnHiding.Invoke();
        break;
    case UIState::Hidden:
        _hook.OnHidden.Invoke();
        break;
    case UIState::Default:
        break;
    }
}
