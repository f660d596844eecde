/*
 * Builds the controller registry as the hub wakes and announces it once the controllers' Init
 * calls have returned. Everything happens inside Awake, so a handler of the event can already look
 * up registered controllers through Get.
 */
#include "game/frame/ControllerHub.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>

void ControllerHub::Describe(engine::TypeBuilder<ControllerHub>& type) {
    type.Field("controllersInitializedEvent", &ControllerHub::controllersInitializedEvent);
}

void ControllerHub::Awake() {
    PersistentSingleton::Awake();
    // A second hub is on its way out; the first one's registry stays the only one.
    if (!IsRegisteredInstance()) {
        return;
    }
    // Checked before the search, so that a missing channel stops start-up before a controller has
    // been initialised.
    if (!controllersInitializedEvent) {
        throw engine::SetupError(GetSceneObject().Path() +
                                 ": ControllerHub needs its controllersInitializedEvent channel set");
    }
    FindControllers();
    controllersInitializedEvent->Invoke();
}

void ControllerHub::FindControllers() {
    std::vector<BaseController*> found = GetWorld().FindObjectsOfType<BaseController>();
    // The sort is stable: priorities 5, 0, 5 become 0 and then the two 5s in the order the world
    // returned them.
    std::ranges::stable_sort(found, {},
                             [](const BaseController* controller) { return controller->priority; });
    std::string names;
    for (BaseController* controller : found) {
        const std::string key = engine::SimpleTypeName(typeid(*controller));
        // The first of a class in priority order wins; a later one is neither registered nor
        // initialised.
        if (controllers.contains(key)) {
            continue;
        }
        // Registered before Init, so that during Init the hub can return this controller and the
        // earlier ones, but not those still to come.
        controllers.emplace(key, controller);
        controller->Init();
        names += (names.empty() ? "" : ", ") + key;
    }
    engine::Log::Info("ControllerHub initialised {} controllers{}{}", controllers.size(),
                      names.empty() ? "" : ": ", names);
}
