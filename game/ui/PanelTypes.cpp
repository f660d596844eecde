#include "game/ui/PanelTypes.h"

#include "engine/anim/AnimTypes.h"
#include "game/ui/BaseUI.h"
#include "game/ui/SafeAreaHelper.h"

void RegisterPanelTypes() {
    engine::RegisterAnimTypes();
    engine::RegisterType<UIActionHook>("UIActionHook");
    engine::RegisterType<BaseUI>("BaseUI");
    engine::RegisterType<SafeAreaHelper>("SafeAreaHelper");
}
