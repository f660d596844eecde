#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Hash.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/BaseController.h"
#include "game/ui/UIActionHook.h"
#include "game/ui/UIState.h"

#include <cstdint>
#include <functional>

// Base of animated interface panels. Show and Hide start the animator's
// show and hide animations (triggers "Showing" and "Hiding"); SetShown and
// SetHidden end them, called by the events at the end of those clips. Every
// change of state is reported, in this order, to OnStateChanged, to the log
// ("<panel object name> <state>") and to the matching list of `_hook`; a
// repeated state reports nothing. Derived panels extend the four hooks.
class BaseUI : public BaseController {
public:
    using Reflected = engine::ReflectedClass<BaseUI, BaseController>;
    static void Describe(engine::TypeBuilder<BaseUI>& type);

    UIState CurrentState() const { return _currentState; }

    // Activates this component's own object.
    void Init() override;
    // State Showing, panel object activated, trigger "Showing" set, OnShowing.
    void Show();
    // Panel object activated, state Shown, OnShown.
    void SetShown();
    // State Hiding, trigger "Hiding" set, OnHiding; the panel stays active meanwhile.
    void Hide();
    // State Hidden, panel object deactivated, OnHidden.
    void SetHidden();

    // Told of every change of state (not of repeats); may be empty.
    std::function<void(UIState)> OnStateChanged;

    std::int32_t param_Showing = engine::StringToHash("Showing");
    std::int32_t param_Hiding = engine::StringToHash("Hiding");

protected:
    BaseUI() = default;

    virtual void OnShowing() {}
    virtual void OnShown() {}
    virtual void OnHiding() {}
    virtual void OnHidden() {}

    // The root of the panel: activated and deactivated, named in the log.
    engine::Ref<engine::RectTransform> _parentPanel;
    // Plays the show and hide animations; may be none.
    engine::Ref<engine::Animator> _animator;
    UIState _currentState = UIState::Default;
    UIActionHook _hook;

private:
    void SetCurrentState(UIState state);
    void SetPanelActive(bool active);
};
