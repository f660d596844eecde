#pragma once

#include "engine/core/Reflected.h"
#include "engine/core/SetupError.h"
#include "engine/core/TypeName.h"
#include "game/events/GameEvent.h"
#include "game/frame/BaseController.h"
#include "game/frame/PersistentSingleton.h"

#include <map>
#include <string>

// Finds every controller of the loaded scenes when it is created, registers
// one per class under the class's simple name, initialises them in
// ascending priority, then raises `controllersInitializedEvent`.
class ControllerHub : public TarvelCore::Singleton::PersistentSingleton<ControllerHub> {
public:
    using Reflected = engine::ReflectedClass<ControllerHub, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<ControllerHub>& type);

    // The controller registered under T's simple class name. Throws a
    // SetupError naming the class when none is registered or it is not a T.
    template <typename T> T& Get() const {
        const std::string key = engine::SimpleTypeName<T>();
        auto found = controllers.find(key);
        if (found == controllers.end() || !found->second) {
            throw engine::SetupError("ControllerHub has no controller registered as " + key +
                                     "; add one to the game scene");
        }
        T* typed = dynamic_cast<T*>(found->second.Get());
        if (typed == nullptr) {
            throw engine::SetupError("ControllerHub: the controller registered as " + key + " is not a " +
                                     engine::FullTypeName<T>());
        }
        return *typed;
    }

    // Builds the registry and initialises the controllers; runs once, at creation.
    void FindControllers();

    void Awake() override;

    void SetControllersInitializedEvent(engine::AssetRef<GameEvent> channel) {
        controllersInitializedEvent = std::move(channel);
    }

private:
    engine::AssetRef<GameEvent> controllersInitializedEvent;
    std::map<std::string, engine::Ref<BaseController>> controllers;
};
