#include "engine/core/World.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {
namespace {
// Where a system's advance counts in the frame's timings (see FramePhase).
FramePhase PhaseOf(SystemSlot slot) {
    switch (slot) {
    case SystemSlot::Input:
    case SystemSlot::EventSystem:
        return FramePhase::Input;
    case SystemSlot::Physics:
        return FramePhase::FixedSteps;
    case SystemSlot::Navigation:
        return FramePhase::Navigation;
    case SystemSlot::Animation:
        return FramePhase::Animation;
    case SystemSlot::Tweens:
        return FramePhase::Tweens;
    case SystemSlot::Effects:
        return FramePhase::Effects;
    case SystemSlot::CameraBrain:
    case SystemSlot::Haptics:
    case SystemSlot::Audio:
        return FramePhase::LateUpdate;
    case SystemSlot::Render:
    case SystemSlot::Count:
        break;
    }
    return FramePhase::Render;
}

// Live worlds in the order they were made; the last one is current.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}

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

World::World() : World(ModuleTable{}) {}

World::World(const ModuleTable& modules) {
    modules.RegisterTypes();
    scenes.push_back(std::make_unique<Scene>("Untitled"));
    activeScene = scenes.back().get();
    persistentScene = std::make_unique<Scene>("DontDestroyOnLoad");
    // Current before the systems are made: their constructors may reach for it.
    LiveWorlds().push_back(this);
    systems.Make(*this, modules);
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
        BeginDestruction(*root);
    }
    FinishDestructions();
    objects.clear();
    systems.Clear();
    std::erase(LiveWorlds(), this);
}

World& World::Current() {
    World* current = TryCurrent();
    ENGINE_ASSERT(current != nullptr, "no World exists; create one before making scene objects");
    return *current;
}

World* World::TryCurrent() {
    const std::vector<World*>& worlds = LiveWorlds();
    return worlds.empty() ? nullptr : worlds.back();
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
    // Added to an object whose destruction has begun: it goes with it, unannounced.
    component.destroying = component.GetSceneObject().destroying;
    if (component.isBehaviour) {
        hooks.Add(static_cast<Behaviour&>(component));
    }
    if (constructionDepth > 0) {
        constructed.push_back(&component);
        return;
    }
    Awaken(component);
}

void World::Awaken(Component& component) {
    if (!component.IsAlive() || component.destroying) {
        return;
    }
    component.constructed = true;
    if (!component.GetSceneObject().ActiveInHierarchy()) {
        return;
    }
    if (component.isBehaviour) {
        auto& behaviour = static_cast<Behaviour&>(component);
        if (!behaviour.awoken) {
            behaviour.awoken = true;
            behaviour.Awake();
        }
    }
    // Awake may have disabled it, deactivated the object or destroyed it.
    if (component.enabledSelf && !component.enabledInWorld && !component.destroying &&
        component.GetSceneObject().ActiveInHierarchy()) {
        NotifyEnabled(component);
    }
}

void World::NotifyEnabled(Component& component) {
    component.enabledInWorld = true;
    if (component.isBehaviour) {
        auto& behaviour = static_cast<Behaviour&>(component);
        if (!behaviour.started && !behaviour.startQueued) {
            behaviour.startQueued = true;
            pendingStarts.push_back(&behaviour);
        }
    }
    component.OnComponentEnabled();
}

void World::NotifyDisabled(Component& component) {
    component.enabledInWorld = false;
    component.OnComponentDisabled();
}

void World::OnEnabledSelfChanged(Component& component) {
    if (!component.constructed || component.destroying || !component.GetSceneObject().ActiveInHierarchy()) {
        return;
    }
    if (component.enabledSelf && !component.enabledInWorld) {
        NotifyEnabled(component);
    } else if (!component.enabledSelf && component.enabledInWorld) {
        NotifyDisabled(component);
    }
}

void World::OnHierarchyChanged(SceneObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    const bool active =
        object.activeSelf && (parent == nullptr || parent->GetSceneObject().activeInHierarchy);
    if (active != object.activeInHierarchy) {
        OnActivationChanged(object, active);
    }
}

void World::OnActivationChanged(SceneObject& object, bool becameActive) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree, true);
    // Every flag first, so that the hooks below see the whole subtree's new state.
    for (SceneObject* node : subtree) {
        node->activeInHierarchy = becameActive;
    }
    for (SceneObject* node : subtree) {
        // A hook further up may have changed this node's state again; that change ran its own hooks.
        if (node->activeInHierarchy != becameActive) {
            continue;
        }
        // Index loop: a hook may add components to the object it runs on. The
        // transform (always first) takes no part in enabling.
        for (std::size_t i = 1; i < node->components.size(); ++i) {
            Component& component = *node->components[i];
            if (becameActive) {
                if (component.constructed || constructionDepth == 0) {
                    Awaken(component);
                }
                continue;
            }
            if (component.enabledInWorld) {
                NotifyDisabled(component);
            }
            if (component.isBehaviour) {
                scheduler.StopRoutines(static_cast<Behaviour&>(component));
            }
        }
    }
}

void World::Step(float realSeconds) {
    time.frameCount++;
    time.unscaledDeltaTime = realSeconds;
    time.deltaTime = std::min(realSeconds, Time::MaximumDeltaTime) * time.timeScale;
    time.now += time.deltaTime;

    timer.Begin();
    systems.ForEach([](WorldSystem& system) { system.BeginFrame(); });
    timer.Lap(FramePhase::Input);
    RunStarts();
    timer.Lap(FramePhase::Update);
    RunFixedSteps();
    timer.Lap(FramePhase::FixedSteps);
    hooks.Run(HookLists::Update);
    scheduler.RunDue(time.now, time.frameCount);
    timer.Lap(FramePhase::Update);
    systems.ForEachWithSlot([this](WorldSystem& system, SystemSlot slot) {
        system.Advance(time.deltaTime);
        timer.Lap(PhaseOf(slot));
    });
    hooks.Run(HookLists::LateUpdate);
    systems.ForEach([this](WorldSystem& system) { system.AfterLateUpdate(time.deltaTime); });
    timer.Lap(FramePhase::LateUpdate);
    if (rendering) {
        systems.ForEach([](WorldSystem& system) { system.Render(); });
    }
    timer.Lap(FramePhase::Render);
    RunDestructions();
    ApplySceneLoad();
    Compact();
    timer.Lap(FramePhase::EndOfFrame);
    timer.End();
}

void World::StepSeconds(float seconds, float frameSeconds) {
    const long frames = std::max(1L, std::lround(seconds / frameSeconds));
    for (long i = 0; i < frames; ++i) {
        Step(frameSeconds);
    }
}

void World::RunStarts() {
    // Behaviours enabled by a Start wait for the next frame's starts.
    runningStarts.swap(pendingStarts);
    for (Behaviour* behaviour : runningStarts) {
        behaviour->startQueued = false;
        if (behaviour->started) {
            continue;
        }
        if (!behaviour->IsEnabledInWorld()) {
            continue;
        }
        behaviour->started = true;
        behaviour->Start();
    }
    runningStarts.clear();
}

void World::RunFixedSteps() {
    time.fixedAccumulator += time.deltaTime;
    const double step = time.fixedDeltaTime;
    while (time.fixedAccumulator + 1e-9 >= step) {
        time.fixedAccumulator -= step;
        time.inFixedStep = true;
        hooks.Run(HookLists::FixedUpdate);
        systems.ForEach([this](WorldSystem& system) { system.FixedStep(time.fixedDeltaTime); });
        time.inFixedStep = false;
    }
}

void World::Quit() {
    if (quit) {
        return;
    }
    quit = true;
    // Index loops: a hook may make objects and components (they are not told).
    const std::size_t count = objects.size();
    for (std::size_t i = 0; i < count; ++i) {
        SceneObject& object = *objects[i];
        for (std::size_t c = 1; c < object.components.size() && object.ActiveInHierarchy(); ++c) {
            Component& component = *object.components[c];
            if (component.isBehaviour && static_cast<Behaviour&>(component).awoken && !component.destroying) {
                static_cast<Behaviour&>(component).OnApplicationQuit();
            }
        }
    }
}

void World::RunDestructions() {
    // The hooks of everything destroyed this frame run first; what they
    // destroy joins this frame's batch. Then the batch leaves at once.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        for (std::size_t i = 0; i < componentDestroyQueue.size(); ++i) {
            BeginDestruction(*componentDestroyQueue[i]);
        }
        componentDestroyQueue.clear();
        for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
            BeginDestruction(*destroyQueue[i]);
        }
        destroyQueue.clear();
    }
    FinishDestructions();
}

void World::BeginDestruction(SceneObject& root) {
    if (root.destroying) {
        return;
    }
    const std::size_t first = doomedObjects.size();
    CollectDoomed(root);
    const std::size_t last = doomedObjects.size();
    doomedRoots.push_back(&root);
    // Every OnDisable of the subtree before the first OnDestroy.
    for (std::size_t i = first; i < last; ++i) {
        for (const auto& component : doomedObjects[i]->components) {
            if (component->enabledInWorld) {
                NotifyDisabled(*component);
            }
        }
    }
    for (std::size_t i = first; i < last; ++i) {
        // Index loop: an OnDestroy may still add components (they are destroyed with the object).
        SceneObject& node = *doomedObjects[i];
        for (std::size_t c = 1; c < node.components.size(); ++c) {
            EndComponent(*node.components[c]);
        }
    }
    // Handles to the subtree go absent now, while it is still in the cache; it is freed after the batch.
    for (std::size_t i = first; i < last; ++i) {
        for (const auto& component : doomedObjects[i]->components) {
            component->MarkDestroyed();
        }
        doomedObjects[i]->MarkDestroyed();
    }
}

void World::CollectDoomed(SceneObject& node) {
    if (node.destroying) {
        return;
    }
    node.destroying = true;
    node.pendingDestroy = true;
    for (const auto& component : node.components) {
        component->destroying = true;
    }
    doomedObjects.push_back(&node);
    for (Transform* child : node.GetTransform().Children()) {
        CollectDoomed(child->GetSceneObject());
    }
}

void World::BeginDestruction(Component& component) {
    if (component.destroying) {
        return;
    }
    component.destroying = true;
    if (component.enabledInWorld) {
        NotifyDisabled(component);
    }
    EndComponent(component);
    component.MarkDestroyed();
    doomedComponents.push_back(&component);
}

void World::EndComponent(Component& component) {
    component.destroying = true;
    if (component.enabledInWorld) {
        NotifyDisabled(component);
    }
    if (component.constructed) {
        component.constructed = false;
        component.OnComponentDestroyed();
    }
    if (component.isBehaviour) {
        scheduler.StopRoutines(static_cast<Behaviour&>(component));
        scheduler.CancelCalls(static_cast<Behaviour&>(component));
    }
}

void World::FinishDestructions() {
    if (doomedRoots.empty() && doomedComponents.empty()) {
        return;
    }
    // Unlink each doomed root from a surviving parent; each such parent's children are compacted once.
    for (SceneObject* root : doomedRoots) {
        Transform& transform = root->GetTransform();
        Transform* parent = transform.parent;
        transform.parent = nullptr;
        if (parent != nullptr && !parent->GetSceneObject().destroying && !parent->childrenDirty) {
            parent->childrenDirty = true;
            dirtyParents.push_back(parent);
        }
    }
    for (Transform* parent : dirtyParents) {
        std::erase_if(parent->children, [parent](const Transform* child) { return child->parent != parent; });
        parent->childrenDirty = false;
    }
    hooks.RemoveDestroyed();
    std::erase_if(pendingStarts, [](const Behaviour* behaviour) { return behaviour->destroying; });
    // Components destroyed on their own leave their (surviving) objects; each object is compacted once.
    for (Component* component : doomedComponents) {
        SceneObject& owner = *component->owner;
        if (!owner.destroying && !owner.componentsDirty) {
            owner.componentsDirty = true;
            dirtyOwners.push_back(&owner);
        }
    }
    for (SceneObject* owner : dirtyOwners) {
        std::erase_if(owner->components, [](const auto& component) { return component->destroying; });
        owner->lookups.clear();
        owner->componentsDirty = false;
    }
    doomedRoots.clear();
    doomedObjects.clear();
    doomedComponents.clear();
    dirtyParents.clear();
    dirtyOwners.clear();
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
        BeginDestruction(*root);
    }
    FinishDestructions();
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
    std::erase_if(objects, [](const auto& object) { return object->destroying; });
}

} // namespace engine
