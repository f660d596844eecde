/*
 * Schedules the handler's EnableRagdoll by name from Start, so the call depends on RagdollHandler
 * registering a method under exactly that string.
 */
#include "game/gameplay/RagdollDrop.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/SetupError.h"
#include "game/gameplay/RagdollHandler.h"

void RagdollDrop::Describe(engine::TypeBuilder<RagdollDrop>& type) {
    type.Field("handler", &RagdollDrop::handler);
    type.Field("delaySeconds", &RagdollDrop::delaySeconds).minimum = 0.0;
}

void RagdollDrop::Start() {
    // Checked up front so that a missing handler is reported with the object's path.
    if (!handler) {
        throw engine::SetupError(GetSceneObject().Path() + ": the RagdollDrop needs its handler set");
    }
    engine::Invoke(handler.Get(), "EnableRagdoll", delaySeconds);
}
