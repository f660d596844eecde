#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

#include <mutex>

// Gives component class T one live instance through Instance(): found in the
// loaded scenes, or created on demand, and kept across scene loads. Once the
// application quits, Instance() hands out nothing.
template <typename T> class Singleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (_isAppQuitting) {
            engine::Log::Warning("[<{}>] Instance will not be returned because the application is quitting.",
                                 engine::FullTypeName<T>());
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> guard(Lock);
        if (T* existing = _instance.Get()) {
            return existing;
        }
        engine::World& world = engine::World::Current();
        std::vector<T*> found = world.FindObjectsOfType<T>();
        if (found.size() == 1) {
            _instance = found.front();
        } else if (found.size() > 1) {
            const std::string name = engine::FullTypeName<T>();
            engine::Log::Warning(
                "[<{}>] There should never be more than one Singleton of type {} in the scene, but {} "
                "were found. The first instance found will be used, and all others will be destroyed.",
                name, name, found.size());
            for (std::size_t i = 1; i < found.size(); ++i) {
                world.Destroy(*found[i]);
            }
            _instance = found.front();
        } else {
            const std::string name = engine::FullTypeName<T>();
            engine::Log::Info(
                "[<{}>] An instance is needed in the scene and no existing instances were found, so a "
                "new instance will be created.",
                name);
            _instance = &world.CreateObject(name).template AddComponent<T>();
        }
        return _instance.Get();
    }

    void Awake() override {
        if (_persistent) {
            GetWorld().DontDestroyOnLoad(GetSceneObject());
        }
    }
    void OnApplicationQuit() override { _isAppQuitting = true; }

protected:
    inline static engine::Ref<T> _instance;
    // Re-entrant: a component created under it may reach Instance() again from its Awake.
    inline static std::recursive_mutex Lock;
    inline static bool _isAppQuitting = false;
    const bool _persistent = true;
};
