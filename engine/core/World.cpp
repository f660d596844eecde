#include "engine/core/World.h"

#include "engine/core/Assert.h"
#include "engine/core/FreeLists.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {
namespace {
// Live worlds in the order they were made; the last one is current.
std::vector<World*>& LiveWorlds() {
    // Built on first use, so it is ready even for a world made during static initialization. When
    // the newest world goes, the one made before it becomes current again.
    static std::vector<World*> worlds;
    return worlds;
}

// Pre-order list of `root` and its descendants, optionally stopping at
// children that are inactive themselves.
// Game events show and hide objects in the middle of frames (hooks below may do so again, so each
// change has its own list): the lists' storage comes from FreeLists.
using Subtree = std::vector<SceneObject*, FreeListAllocator<SceneObject*>>;

void CollectSubtree(SceneObject& root, Subtree& out, bool skipInactiveChildren) {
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
    // Room for a busy frame's destructions up front: the first ones of play make no allocation.
    for (auto* list : {&destroyQueue, &doomedRoots, &doomedObjects, &dirtyOwners}) {
        list->reserve(DestructionsReserved);
    }
    componentDestroyQueue.reserve(DestructionsReserved);
    doomedComponents.reserve(DestructionsReserved);
    dirtyParents.reserve(DestructionsReserved);
    // Current before the systems are made: their constructors may reach for it.
    LiveWorlds().push_back(this);
    systems.Make(*this, modules);
}

World::~World() {
    // Hooks run as on quitting, so listeners leave shared assets and nothing keeps pointers into this world.
    std::vector<SceneObject*> roots;
    // The roots are gathered before any hook runs, because a hook may create objects and so
    // reallocate the list being walked.
    for (const auto& object : objects) {
        if (object->GetTransform().Parent() == nullptr && object->IsAlive()) {
            roots.push_back(object.get());
        }
    }
    for (SceneObject* root : roots) {
        BeginDestruction(*root);
    }
    FinishDestructions();
    // Objects go before the systems, so component destructors run while the systems still exist.
    // The world leaves the live list last.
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
    // One frame may destroy any share of the world (a throw that takes every pack, bones and all):
    // the batch gets its room as the world grows, not in the frame that destroys.
    if (doomedObjects.capacity() < objects.capacity()) {
        doomedObjects.reserve(objects.capacity());
    }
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
    // Marks the request so that repeated calls queue the object once. The object itself stays
    // until the queues are run at the end of the frame.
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
    // The whole tree moves, from its root down, because LoadSceneNow decides by the scene of the
    // root which trees survive.
    SetSceneRecursive(object.GetTransform().Root().GetSceneObject(), *persistentScene);
}

void World::SetSceneRecursive(SceneObject& object, Scene& scene) {
    object.scene = &scene;
    for (Transform* child : object.GetTransform().Children()) {
        SetSceneRecursive(child->GetSceneObject(), scene);
    }
}

SceneObject* World::Find(std::string_view name) const {
    // A linear search in creation order, so among active objects of the same name the oldest is
    // returned.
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
    // Only the outermost scope wakes anything: with two nested scopes the inner one lowers the
    // depth to 1 and returns, and the outer one reaches 0 and goes on.
    if (--world.constructionDepth > 0) {
        return;
    }
    std::vector<Component*> made;
    // Taking the list out first lets an Awake open a scope of its own, which then fills an empty
    // list.
    made.swap(world.constructed);
    // When the scope is left by an exception no hooks run, since a second exception thrown during
    // unwinding would end the program. Otherwise an Awake may throw, which is why the destructor
    // is noexcept(false).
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
    index.Add(component);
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
    // Set even when the object is inactive: OnActivationChanged calls this method again later, and
    // Awake runs then.
    component.constructed = true;
    if (!component.GetSceneObject().ActiveInHierarchy()) {
        return;
    }
    if (component.isBehaviour) {
        auto& behaviour = static_cast<Behaviour&>(component);
        if (!behaviour.awoken) {
            // Set before the call, so that an Awake which switches its own object off and on does
            // not run twice.
            behaviour.awoken = true;
            behaviour.Awake();
        }
    }
    // Awake may have disabled it, deactivated the object or destroyed it.
    if (component.enabledSelf && !component.enabledInWorld && !component.destroying &&
        component.GetSceneObject().ActiveInHierarchy()) {
        // If Awake has already caused the component to be enabled, enabledInWorld is set and the
        // notice is not repeated.
        NotifyEnabled(component);
    }
}

void World::RestartBehaviours(SceneObject& object) {
    object.VisitComponentsInChildren<Behaviour>(
        [this](Behaviour& behaviour) {
            behaviour.started = false;
            if (behaviour.enabledInWorld) {
                QueueStart(behaviour);
            }
        },
        true);
}

void World::NotifyEnabled(Component& component) {
    component.enabledInWorld = true;
    if (component.isBehaviour) {
        QueueStart(static_cast<Behaviour&>(component));
    }
    component.OnComponentEnabled();
}

void World::QueueStart(Behaviour& behaviour) {
    if (!behaviour.started && !behaviour.startQueued) {
        behaviour.startQueued = true;
        pendingStarts.push_back(&behaviour);
    }
}

void World::NotifyDisabled(Component& component) {
    // Cleared before the hook, so later disabling or destruction does not report it a second time.
    component.enabledInWorld = false;
    component.OnComponentDisabled();
}

void World::OnEnabledSelfChanged(Component& component) {
    // In these cases only enabledSelf has changed. Awaken reads it when the component is
    // constructed or its object becomes active.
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
    // An object is active only if its own flag and its parent's state both are. One with
    // activeSelf true under an inactive parent stays inactive, and activating that parent reaches
    // it through the subtree walk.
    const bool active =
        object.activeSelf && (parent == nullptr || parent->GetSceneObject().activeInHierarchy);
    if (active != object.activeInHierarchy) {
        OnActivationChanged(object, active);
    }
}

void World::OnActivationChanged(SceneObject& object, bool becameActive) {
    Subtree subtree;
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

} // namespace engine
