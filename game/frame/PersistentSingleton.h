#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace TarvelCore::Singleton {

// What the two self-registering singletons share: the first T component
// created registers itself as the instance; a later one destroys its own
// scene object (at the end of the frame).
template <typename T> class SelfRegisteringSingleton : public engine::Behaviour {
public:
    // The registered instance; never searches, never creates.
    static T* Instance() { return instance.Get(); }

protected:
    void Register() {
        if (!instance) {
            instance = GetComponent<T>();
        } else if (instance.Get() != GetComponent<T>()) {
            GetWorld().Destroy(GetSceneObject());
        }
    }
    // Whether this component is the registered instance (false for a duplicate).
    bool IsRegisteredInstance() const { return instance.Get() == GetComponent<T>(); }

private:
    inline static engine::Ref<T> instance;
};

// Registers itself and survives scene loads. Derived classes extend Awake and call it first.
template <typename T> class PersistentSingleton : public SelfRegisteringSingleton<T> {
public:
    void Awake() override {
        this->Register();
        this->GetWorld().DontDestroyOnLoad(this->GetSceneObject());
    }
};

// Registers itself and ends with its scene.
template <typename T> class NonPersistentSingleton : public SelfRegisteringSingleton<T> {
public:
    void Awake() override { this->Register(); }
};

} // namespace TarvelCore::Singleton
