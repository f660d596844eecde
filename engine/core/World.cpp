#include "engine/core/World.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {
namespace {
World* currentWorld = nullptr;

// Pre-order list of `root` and its descendants, optionally stopping at
// children that are inactive themselves.
void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out, bool skipInactiveChildren) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children()) {
        SceneObject& childObject = child->GetSceneObject();
        if (!skipInactiveChildren || childObject.ActiveSelf()) {
            CollectSubtree(childObject, out, skipInactiveChildren);
        }
    }
}
} // namespace

World::World() : previousCurrent(currentWorld) {
    scenes.push_back(std::make_unique<Scene>("Untitled"));
    activeScene = scenes.back().get();
    persistentScene = std::make_unique<Scene>("DontDestroyOnLoad");
    currentWorld = this;
}

World::~World() {
    // Hooks run as on quitting, so listeners leave shared assets and nothing keeps pointers into this world.
    std::vector<SceneObject*> roots;
    for (const auto& object : objects) {
        if (object->GetTransform().Parent() == nullptr && object->IsAlive()) {
            roots.push_back(object.get());
        }
    }
    for (SceneObject* root : roots) {
        DestroyNow(*root);
    }
    objects.clear();
    systemsByType.clear();
    systemOrder.clear();
    systems.clear();
    if (currentWorld == this) {
        currentWorld = previousCurrent;
    }
}

World& World::Current() {
    ENGINE_ASSERT(currentWorld != nullptr, "no World exists; create one before making scene objects");
    return *currentWorld;
}

World* World::TryCurrent() {
    return currentWorld;
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects.back();
    object.scene = activeScene;
    if (parent != nullptr) {
        object.GetTransform().SetParent(parent, false);
    }
    return object;
}

void World::Destroy(SceneObject& object) {
    if (object.pendingDestroy) {
        return;
    }
    object.pendingDestroy = true;
    destroyQueue.push_back(&object);
}

void World::Destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        Log::Error("cannot destroy the Transform of {}; destroy the scene object instead",
                   component.GetSceneObject().Path());
        return;
    }
    if (component.pendingDestroy) {
        return;
    }
    component.pendingDestroy = true;
    componentDestroyQueue.push_back(&component);
}

void World::DontDestroyOnLoad(SceneObject& object) {
    SetSceneRecursive(object.GetTransform().Root().GetSceneObject(), *persistentScene);
}

void World::SetSceneRecursive(SceneObject& object, Scene& scene) {
    object.scene = &scene;
    for (Transform* child : object.GetTransform().Children()) {
        SetSceneRecursive(child->GetSceneObject(), scene);
    }
}

SceneObject* World::Find(std::string_view name) const {
    for (const auto& object : objects) {
        if (object->Name() == name && object->ActiveInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

World::ConstructionScope::ConstructionScope(World& world) : world(world) {
    ++world.constructionDepth;
}

World::ConstructionScope::~ConstructionScope() noexcept(false) {
    if (--world.constructionDepth > 0) {
        return;
    }
    std::vector<Component*> made;
    made.swap(world.constructed);
    if (std::uncaught_exceptions() > 0) {
        return;
    }
    for (Component* component : made) {
        world.Awaken(*component);
    }
}

void World::OnAttached(Component& component) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        behaviours.push_back(behaviour);
    }
    if (constructionDepth > 0) {
        constructed.push_back(&component);
        return;
    }
    Awaken(component);
}

void World::Awaken(Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour == nullptr || !component.IsAlive() || !component.GetSceneObject().ActiveInHierarchy()) {
        return;
    }
    if (!behaviour->awoken) {
        behaviour->awoken = true;
        behaviour->Awake();
    }
    // Awake may have disabled it, deactivated the object or destroyed it.
    if (behaviour->enabled && !behaviour->enableNotified && component.GetSceneObject().ActiveInHierarchy()) {
        NotifyEnabled(*behaviour);
    }
}

void World::NotifyEnabled(Behaviour& behaviour) {
    behaviour.enableNotified = true;
    if (!behaviour.started && std::ranges::find(pendingStarts, &behaviour) == pendingStarts.end()) {
        pendingStarts.push_back(&behaviour);
    }
    behaviour.OnEnable();
}

void World::NotifyDisabled(Behaviour& behaviour) {
    behaviour.enableNotified = false;
    behaviour.OnDisable();
}

void World::OnActivationChanged(SceneObject& object, bool becameActive) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree, true);
    for (SceneObject* node : subtree) {
        // Index loop: a hook may add components to the object it runs on.
        for (std::size_t i = 0; i < node->components.size(); ++i) {
            auto* behaviour = dynamic_cast<Behaviour*>(node->components[i].get());
            if (behaviour == nullptr) {
                continue;
            }
            if (becameActive) {
                const bool stillConstructing = constructionDepth > 0 && !behaviour->awoken;
                if (!stillConstructing) {
                    Awaken(*behaviour);
                }
            } else {
                if (behaviour->enableNotified) {
                    NotifyDisabled(*behaviour);
                }
                scheduler.StopRoutines(*behaviour);
            }
        }
    }
}

void World::Step(float realSeconds) {
    time.frameCount++;
    time.unscaledDeltaTime = realSeconds;
    time.deltaTime = std::min(realSeconds, Time::MaximumDeltaTime) * time.timeScale;
    time.now += time.deltaTime;

    ForEachSystem([](WorldSystem& system) { system.BeginFrame(); });
    RunStarts();
    RunFixedSteps();
    ForEachStartedBehaviour([](Behaviour& b) { b.Update(); });
    scheduler.RunDue(time.now, time.frameCount);
    ForEachSystem([this](WorldSystem& system) { system.Advance(time.deltaTime); });
    ForEachStartedBehaviour([](Behaviour& b) { b.LateUpdate(); });
    ForEachSystem([this](WorldSystem& system) { system.AfterLateUpdate(time.deltaTime); });
    if (rendering) {
        ForEachSystem([](WorldSystem& system) { system.Render(); });
    }
    RunDestructions();
    ApplySceneLoad();
    Compact();
}

void World::StepSeconds(float seconds, float frameSeconds) {
    const long frames = std::max(1L, std::lround(seconds / frameSeconds));
    for (long i = 0; i < frames; ++i) {
        Step(frameSeconds);
    }
}

void World::RunStarts() {
    std::vector<Behaviour*> due;
    due.swap(pendingStarts);
    for (Behaviour* behaviour : due) {
        if (behaviour == nullptr || behaviour->started) {
            continue;
        }
        if (!behaviour->IsActiveAndEnabled()) {
            continue;
        }
        behaviour->started = true;
        behaviour->Start();
    }
}

void World::RunFixedSteps() {
    time.fixedAccumulator += time.deltaTime;
    const double step = time.fixedDeltaTime;
    while (time.fixedAccumulator + 1e-9 >= step) {
        time.fixedAccumulator -= step;
        time.inFixedStep = true;
        ForEachStartedBehaviour([](Behaviour& b) { b.FixedUpdate(); });
        ForEachSystem([this](WorldSystem& system) { system.FixedStep(time.fixedDeltaTime); });
        time.inFixedStep = false;
    }
}

template <typename Hook> void World::ForEachSystem(Hook hook) {
    // A system made during a phase (a click that places the first physics body, say) joins at the next phase.
    const std::vector<WorldSystem*> snapshot = systemOrder;
    for (WorldSystem* system : snapshot) {
        hook(*system);
    }
}

template <typename Hook> void World::ForEachStartedBehaviour(Hook hook) {
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours[i];
        if (behaviour != nullptr && behaviour->started && behaviour->IsActiveAndEnabled()) {
            hook(*behaviour);
        }
    }
}

void World::Quit() {
    if (quit) {
        return;
    }
    quit = true;
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours[i];
        if (behaviour != nullptr && behaviour->awoken && behaviour->GetSceneObject().ActiveInHierarchy()) {
            behaviour->OnApplicationQuit();
        }
    }
}

void World::RunDestructions() {
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        std::vector<Component*> components;
        components.swap(componentDestroyQueue);
        for (Component* component : components) {
            DestroyComponentNow(*component);
        }
        std::vector<SceneObject*> queued;
        queued.swap(destroyQueue);
        for (SceneObject* object : queued) {
            DestroyNow(*object);
        }
    }
}

void World::DestroyNow(SceneObject& root) {
    if (!root.IsAlive()) {
        return;
    }
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree, false);
    std::vector<Behaviour*> doomed;
    for (SceneObject* node : subtree) {
        node->pendingDestroy = true;
        for (Behaviour* behaviour : node->GetComponents<Behaviour>()) {
            doomed.push_back(behaviour);
        }
    }
    for (Behaviour* behaviour : doomed) {
        if (behaviour->enableNotified) {
            NotifyDisabled(*behaviour);
        }
    }
    for (Behaviour* behaviour : doomed) {
        if (behaviour->awoken) {
            behaviour->OnDestroy();
        }
        scheduler.StopRoutines(*behaviour);
        scheduler.CancelCalls(*behaviour);
    }
    root.GetTransform().SetParent(nullptr, false);
    for (Behaviour* behaviour : doomed) {
        std::ranges::replace(behaviours, behaviour, static_cast<Behaviour*>(nullptr));
        std::ranges::replace(pendingStarts, behaviour, static_cast<Behaviour*>(nullptr));
        std::erase(componentDestroyQueue, behaviour);
    }
    for (SceneObject* node : subtree) {
        for (const auto& component : node->components) {
            std::erase(componentDestroyQueue, component.get());
            component->MarkDestroyed();
        }
        std::erase(destroyQueue, node);
        node->MarkDestroyed();
    }
    compactNeeded = true;
}

void World::DestroyComponentNow(Component& component) {
    SceneObject& owner = component.GetSceneObject();
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        if (behaviour->enableNotified) {
            NotifyDisabled(*behaviour);
        }
        if (behaviour->awoken) {
            behaviour->OnDestroy();
        }
        scheduler.StopRoutines(*behaviour);
        scheduler.CancelCalls(*behaviour);
        std::ranges::replace(behaviours, behaviour, static_cast<Behaviour*>(nullptr));
        std::ranges::replace(pendingStarts, behaviour, static_cast<Behaviour*>(nullptr));
    }
    std::erase_if(owner.components, [&](const auto& owned) { return owned.get() == &component; });
    compactNeeded = true;
}

void World::LoadScene(std::string name) {
    requestedScene = std::move(name);
}

void World::LoadSceneNow(const std::string& name) {
    ENGINE_ASSERT(sceneSource != nullptr, "no scene source is set; call SetSceneSource first");
    std::vector<SceneObject*> roots;
    for (const auto& object : objects) {
        if (object->IsAlive() && object->scene != persistentScene.get() &&
            object->GetTransform().Parent() == nullptr) {
            roots.push_back(object.get());
        }
    }
    for (SceneObject* root : roots) {
        DestroyNow(*root);
    }
    scenes.clear();
    scenes.push_back(std::make_unique<Scene>(name));
    activeScene = scenes.back().get();
    sceneSource(*this, name);
}

void World::ApplySceneLoad() {
    if (requestedScene.empty()) {
        return;
    }
    std::string name;
    name.swap(requestedScene);
    Log::Info("Loading scene \"{}\"", name);
    LoadSceneNow(name);
}

void World::Compact() {
    // Only destructions leave holes; most frames have none to close.
    if (!compactNeeded) {
        return;
    }
    compactNeeded = false;
    std::erase(behaviours, nullptr);
    std::erase(pendingStarts, nullptr);
    std::erase_if(objects, [](const auto& object) { return !object->IsAlive(); });
}

void World::AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system) {
    systemsByType.emplace(type, system.get());
    systemOrder.push_back(system.get());
    std::ranges::stable_sort(systemOrder, {}, [](const WorldSystem* s) { return s->Order(); });
    systems.push_back(std::move(system));
}

} // namespace engine
