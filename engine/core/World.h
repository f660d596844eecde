#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentIndex.h"
#include "engine/core/FrameTimer.h"
#include "engine/core/HookLists.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Screen.h"
#include "engine/core/SystemTable.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class ModuleTable;

// Places the contents of the scene named `name` into the world (the assets
// module provides it). Throws when the scene cannot be loaded.
using SceneSource = std::function<void(World& world, const std::string& name)>;

// Owns every scene object, the loaded scenes, game time, the scheduler and
// the modules' systems (those of the provided slots made with the world, in
// slot order; see SystemSlot), and runs the frame:
//   1 input; 2 Start of new behaviours; 3 fixed steps (FixedUpdate, then the
//   systems' fixed step); 4 Update; 5 delayed calls, then routines; 6 systems
//   advance; 7 LateUpdate, then the systems' late step; 8 render; 9 deferred
//   destructions, then a requested scene load.
class World {
public:
    // A world of the core module alone (no physics, interface or rendering).
    World();
    // A world with the systems of every slot that `modules` provide, made
    // in slot order; registers the modules' classes first (once per process).
    explicit World(const ModuleTable& modules);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code runs in: the most recently made world that still
    // exists, whatever order worlds are destroyed in.
    static World& Current();
    static World* TryCurrent();

    // A new active root object in the active scene.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Marks an object (with its subtree) or a single component for
    // destruction at the end of the frame. Destroying the Transform of an
    // object is refused (destroy the object instead).
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Lets every behaviour of `object`'s subtree run Start again before its
    // first frame after this, as a new copy's would: for objects kept and
    // reused (pooled effects) instead of destroyed and built again.
    void RestartBehaviours(SceneObject& object);
    // Moves a root object into the scene that survives scene loads.
    void DontDestroyOnLoad(SceneObject& object);

    // Components of type T on active objects of all loaded scenes, in
    // creation order. Behaviours must also be enabled unless includeDisabled.
    template <typename T> std::vector<T*> FindObjectsOfType(bool includeDisabled = true) const {
        std::vector<T*> found;
        const auto keep = [&](T* component) {
            if constexpr (std::is_base_of_v<Behaviour, T>) {
                if (!includeDisabled && !component->Enabled()) {
                    return;
                }
            }
            found.push_back(component);
        };
        // Transforms are not indexed, and a class is found in the index only once registered.
        if constexpr (std::is_base_of_v<Component, T> && !std::is_base_of_v<T, Transform> &&
                      !std::is_base_of_v<Transform, T>) {
            if (const TypeInfo* type = IndexedType<T>()) {
                for (Component* component : index.OfType(*type)) {
                    if (component->GetSceneObject().ActiveInHierarchy()) {
                        keep(static_cast<T*>(component));
                    }
                }
                return found;
            }
        }
        for (const auto& object : objects) {
            if (object->ActiveInHierarchy()) {
                for (T* component : object->GetComponents<T>()) {
                    keep(component);
                }
            }
        }
        return found;
    }
    template <typename T> T* FindObjectOfType() const {
        std::vector<T*> found = FindObjectsOfType<T>();
        return found.empty() ? nullptr : found.front();
    }
    // The first active object named `name` in creation order, or nullptr.
    SceneObject* Find(std::string_view name) const;

    // Runs Awake/OnEnable (and OnComponentEnabled) of components attached
    // while a construction scope is open only when the outermost scope
    // closes, in the order they were attached, so that fields can be set
    // (and references remapped) before any hook runs. Meanwhile activation,
    // re-parenting and enabled flags only change state. If the scope ends by
    // an exception, its components never receive any hook.
    class ConstructionScope {
    public:
        explicit ConstructionScope(World& world);
        ~ConstructionScope() noexcept(false);
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        World& world;
    };

    // One frame of `realSeconds` (scaled by the time scale into game time).
    void Step(float realSeconds);
    // Runs frames of `frameSeconds` until `seconds` of real time have passed.
    void StepSeconds(float seconds, float frameSeconds = 1.0f / 60.0f);
    // Calls OnApplicationQuit on every live behaviour (once).
    void Quit();
    // Asks whoever runs the frames to stop after the current one (the
    // game's own quit control); they then quit the world as at any end.
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    Time& GetTime() { return time; }
    const Time& GetTime() const { return time; }
    Scheduler& GetScheduler() { return scheduler; }

    // Scenes.
    void SetSceneSource(SceneSource source) { sceneSource = std::move(source); }
    // Replaces every loaded scene by `name` at the end of this frame; objects
    // that survive scene loads stay.
    void LoadScene(std::string name);
    // Places scene `name` now as the only loaded scene (used to boot).
    void LoadSceneNow(const std::string& name);
    Scene& ActiveScene() { return *activeScene; }

    // The system of type T, which a module of the world's table provides
    // (asserted; FindSystem reads nullptr instead).
    template <typename T> T& System() { return static_cast<T&>(systems.Require(typeid(T))); }
    template <typename T> T* FindSystem() const { return static_cast<T*>(systems.Find(typeid(T))); }

    // The screen the interface is laid out on.
    Screen& GetScreen() { return screen; }

    // Whether rendering runs in step 8.
    void SetRendering(bool enabled) { rendering = enabled; }

    // Whether each frame's real time is split by phase (off by default: no
    // clock is read). LastFrameTimings() gives the last whole frame's split.
    void SetMeasuringPhases(bool enabled) { timer.SetEnabled(enabled); }
    const FrameTimings& LastFrameTimings() const { return timer.Last(); }

private:
    friend class SceneObject;
    friend class Transform;
    friend class Behaviour;

    friend class Component;

    template <typename T> static const TypeInfo* IndexedType() {
        static const TypeInfo* registered = nullptr;
        if (registered == nullptr) {
            registered = ComponentIndex::Registered(typeid(T));
        }
        return registered;
    }
    void OnAttached(Component& component);
    // After an object's own flag or its parent changed.
    void OnHierarchyChanged(SceneObject& object);
    void OnActivationChanged(SceneObject& object, bool becameActive);
    void OnEnabledSelfChanged(Component& component);
    void Awaken(Component& component);
    void NotifyEnabled(Component& component);
    // Start runs before the behaviour's next frame, once, unless it has run already.
    void QueueStart(Behaviour& behaviour);
    void NotifyDisabled(Component& component);
    void SetSceneRecursive(SceneObject& object, Scene& scene);

    static constexpr std::size_t DestructionsReserved = 64;
    void RunStarts();
    void RunFixedSteps();
    void RunDestructions();
    // Runs the disable and destroy hooks of `root`'s subtree (or of one
    // component) and adds it to the batch that FinishDestructions removes.
    void BeginDestruction(SceneObject& root);
    void BeginDestruction(Component& component);
    void CollectDoomed(SceneObject& node);
    void EndComponent(Component& component);
    // Unlinks and ends the whole batch, compacting each list once.
    void FinishDestructions();
    void ApplySceneLoad();
    void Compact();

    Time time;
    Scheduler scheduler;
    std::vector<std::unique_ptr<SceneObject>> objects;
    HookLists hooks;
    ComponentIndex index;
    std::vector<Behaviour*> pendingStarts;
    // The starts being run; kept to reuse its storage.
    std::vector<Behaviour*> runningStarts;
    std::vector<SceneObject*> destroyQueue;
    std::vector<Component*> componentDestroyQueue;
    // This frame's destruction batch, and the parents and owners that lost members to it.
    std::vector<SceneObject*> doomedRoots;
    std::vector<SceneObject*> doomedObjects;
    std::vector<Component*> doomedComponents;
    std::vector<Transform*> dirtyParents;
    std::vector<SceneObject*> dirtyOwners;
    int constructionDepth = 0;
    std::vector<Component*> constructed;

    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;
    std::unique_ptr<Scene> persistentScene;
    SceneSource sceneSource;
    std::string requestedScene;

    Screen screen;
    SystemTable systems;
    FrameTimer timer;
    std::uint64_t lastObjectId = 0;
    bool rendering = false;
    bool quit = false;
    bool quitRequested = false;
    bool compactNeeded = false;
};

} // namespace engine
