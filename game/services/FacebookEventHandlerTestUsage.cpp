/*
 * Sends level start and completion events through the FacebookEventHandler singleton, both by way
 * of Send, which adds the level number.
 */
#include "game/services/FacebookEventHandlerTestUsage.h"
#include "engine/core/TypeBuilder.h"

#include "game/services/FacebookEventHandler.h"

void FacebookEventHandlerTestUsage::Describe(engine::TypeBuilder<FacebookEventHandlerTestUsage>& type) {
    type.Field("_currentLevelNo", &FacebookEventHandlerTestUsage::_currentLevelNo);
    // Registered by name, so renaming either string breaks whatever looks the method up by it.
    type.Method("OnLevelLoad", &FacebookEventHandlerTestUsage::OnLevelLoad);
    type.Method("OnLevelComplete", &FacebookEventHandlerTestUsage::OnLevelComplete);
}

void FacebookEventHandlerTestUsage::OnLevelLoad() {
    Send(EventNames::LEVEL_START);
}

void FacebookEventHandlerTestUsage::OnLevelComplete() {
    Send(EventNames::LEVEL_COMPLETE);
}

void FacebookEventHandlerTestUsage::Send(const char* eventName) {
    // Absent only while the app quits; then there is nobody left to tell.
    if (FacebookEventHandler* handler = FacebookEventHandler::Instance()) {
        // With _currentLevelNo at 3, OnLevelLoad sends "Level Started" with "level" = 3.
        handler->SendEvent(eventName, {{EventParameters::LEVEL, _currentLevelNo}});
    }
}
