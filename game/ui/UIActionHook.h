#pragma once

#include "engine/assets/ResponseList.h"
#include "engine/core/TypeBuilder.h"

// What designers have a panel call as it enters each state; any list may be empty.
struct UIActionHook {
    static void Describe(engine::TypeBuilder<UIActionHook>& type) {
        type.Field("OnShowing", &UIActionHook::OnShowing);
        type.Field("OnShown", &UIActionHook::OnShown);
        type.Field("OnHiding", &UIActionHook::OnHiding);
        type.Field("OnHidden", &UIActionHook::OnHidden);
    }

    engine::ResponseList OnShowing;
    engine::ResponseList OnShown;
    engine::ResponseList OnHiding;
    engine::ResponseList OnHidden;
};
