/*
 * Registers the interface panel types with the engine under the names given as strings, starting
 * with UIActionHook, which BaseUI holds by value, and BaseUI itself.
 */
#include "game/ui/PanelTypes.h"
#include "engine/core/TypeBuilder.h"

#include "game/ui/BaseUI.h"
#include "game/ui/HandGesture.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/SafeAreaHelper.h"
#include "game/ui/ThrowHint.h"
#include "game/ui/UImanager.h"

void RegisterPanelTypes() {
    engine::RegisterType<UIActionHook>("UIActionHook");
    engine::RegisterType<BaseUI>("BaseUI");
    engine::RegisterType<SafeAreaHelper>("SafeAreaHelper");
    engine::RegisterType<UImanager>("UImanager");
    engine::RegisterType<HandGesture>("HandGesture");
    engine::RegisterType<ThrowHint>("ThrowHint");
    engine::RegisterType<PauseMenu>("PauseMenu");
}
