// The engine's physics and navigation step beside the same content written
// directly on Bullet and Detour: N dynamic boxes resting on a floor, one
// trigger volume, ten sphere overlaps per step and M crowd agents walking
// back and forth on a baked mesh. One iteration is one fixed step (0.02 s)
// plus the agents' frame.

#include "engine/assets/AssetsModule.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavModule.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr float StepSeconds = 0.02f;
constexpr float FloorSize = 40.0f;
// The centres run from x = -12 to -12 + 2.5 * 9 = 10.5.
constexpr int Queries = 10;
// 30 steps of 0.02 s give both sides 0.6 s to settle before timing starts.
constexpr int WarmUpSteps = 30;

// Where box i rests, agent i starts and where it walks to and back.
Vector3 BoxPosition(int i) {
    // Twenty boxes to a row: box 25 is column 5 of row 1, at x = -7.5, z = -13. Unit boxes 1.5
    // apart do not touch, and a centre height of 0.5 puts their undersides on the floor's top at y
    // = 0.
    return {-15.0f + 1.5f * static_cast<float>(i % 20), 0.5f, -15.0f + 2.0f * static_cast<float>(i / 20)};
}
Vector3 AgentStart(int i) {
    // Forty agents to a row: agent 41 starts at x = -17.1, z = -16.8. The 0.9 spacing exceeds the
    // 0.8 diameter of an agent, so none start overlapped.
    return {-18.0f + 0.9f * static_cast<float>(i % 40), 0.0f, -18.0f + 1.2f * static_cast<float>(i / 40)};
}
Vector3 AgentEnd(int i) {
    // The start mirrored through the origin: agent 41 goes to x = 17.1, z = 16.8. All straight
    // routes therefore cross in the middle, which gives the crowd's avoidance work to do.
    return {18.0f - 0.9f * static_cast<float>(i % 40), 0.0f, 18.0f - 1.2f * static_cast<float>(i / 40)};
}
Vector3 QueryCenter(int query) {
    return {-12.0f + 2.5f * static_cast<float>(query), 0.5f, 0.0f};
}
constexpr float QueryRadius = 1.5f;
const Vector3 TriggerCenter{0.0f, 0.5f, 0.0f};
// Spans -3 to 3 in x and z, standing on the floor. With 300 boxes at their starting places it
// overlaps 5 columns and 4 rows, 20 boxes.
const Vector3 TriggerSize{6.0f, 1.0f, 6.0f};

// Both sides call this, so their agents walk on a mesh baked from the same geometry and settings.
std::shared_ptr<NavMeshData> BakeFloor() {
    NavGeometry geometry;
    geometry.AddBox(Matrix4{1.0f}, {0.0f, -0.5f, 0.0f}, {FloorSize, 1.0f, FloorSize});
    NavBakeSettings settings;
    NavBakeResult baked = BuildNavMesh(geometry, settings);
    return std::make_shared<NavMeshData>(std::move(baked).Value(), NavMeshData::HashOf(geometry, settings));
}

// Walks its agent between two points and runs the step's sphere overlaps.
class Walker : public Behaviour {
public:
    // The flag starts false and is flipped before use, so the first trip goes to `end`. Later
    // trips begin when the agent no longer has a destination.
    void Update() override {
        NavMeshAgent& agent = *GetComponent<NavMeshAgent>();
        if (!agent.HasDestination()) {
            towardsEnd = !towardsEnd;
            agent.SetDestination(towardsEnd ? end : start);
        }
    }
    Vector3 start{0.0f};
    Vector3 end{0.0f};
    bool towardsEnd = false;
};

// Makes the ten sphere overlaps on each fixed step. The hits are summed so that the benchmark has
// a result to keep alive.
class Prober : public Behaviour {
public:
    void FixedUpdate() override {
        for (int q = 0; q < Queries; ++q) {
            found += PhysicsSystem::Of(GetWorld()).OverlapSphere(QueryCenter(q), QueryRadius).size();
        }
    }
    std::size_t found = 0;
};

// Takes the number of boxes from range(0) and of agents from range(1), as BM_BareStep does; the
// two must be registered with equal arguments for their times to compare.
void BM_EngineStep(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const int boxes = static_cast<int>(state.range(0));
    const int agents = static_cast<int>(state.range(1));
    World world(ModuleTable{AssetsModule(), PhysicsModule(), NavModule()});
    SceneObject& floor = world.CreateObject("Floor");
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<BoxCollider>().SetSize({FloorSize, 1.0f, FloorSize});
    SceneObject& volume = world.CreateObject("Volume");
    volume.GetTransform().SetPosition(TriggerCenter);
    BoxCollider& trigger = volume.AddComponent<BoxCollider>();
    trigger.SetSize(TriggerSize);
    trigger.SetIsTrigger(true);
    for (int i = 0; i < boxes; ++i) {
        SceneObject& box = world.CreateObject("Box");
        box.GetTransform().SetPosition(BoxPosition(i));
        box.AddComponent<BoxCollider>();
        box.AddComponent<Rigidbody>();
    }
    NavigationSystem::Of(world).AddNavMeshData(BakeFloor());
    for (int i = 0; i < agents; ++i) {
        SceneObject& walker = world.CreateObject("Agent");
        walker.GetTransform().SetPosition(AgentStart(i));
        walker.AddComponent<NavMeshAgent>().SetRadius(0.4f);
        Walker& walk = walker.AddComponent<Walker>();
        walk.start = AgentStart(i);
        walk.end = AgentEnd(i);
    }
    Prober& prober = world.CreateObject("Prober").AddComponent<Prober>();
    for (int i = 0; i < WarmUpSteps; ++i) {
        world.Step(StepSeconds);
    }
    for (auto _ : state) {
        world.Step(StepSeconds);
    }
    benchmark::DoNotOptimize(prober.found);
}
BENCHMARK(BM_EngineStep)->Args({300, 100})->Unit(benchmark::kMicrosecond);

// The same content on Bullet and Detour directly.
class BareScene {
public:
    BareScene(int boxes, int agents)
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        // Bullet then refreshes the bounds of active objects only, so the floor, the trigger and
        // sleeping boxes are passed over.
        world.setForceUpdateAllAabbs(false);
        // A global of Bullet, not a setting of this world. A body must stay slow for 0.2 s, or 10
        // steps, before it may sleep, which fits within the 30 warm-up steps.
        gDeactivationTime = 0.2f;
        floor.setCollisionShape(&floorShape);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, -0.5f, 0.0f)));
        world.addCollisionObject(&floor);
        trigger.setCollisionShape(&triggerShape);
        // Contacts with the trigger are still found and kept in manifolds, which CountTriggerPairs
        // reads, but they push nothing.
        trigger.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        trigger.setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                              btVector3(TriggerCenter.x, TriggerCenter.y, TriggerCenter.z)));
        world.addCollisionObject(&trigger);
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        // All boxes share one shape and a mass of 1, so one inertia serves them all.
        boxShape.calculateLocalInertia(1.0f, inertia);
        // The speed at which kinetic energy per unit of mass is 0.005: sqrt(0.01) = 0.1, used
        // below for both linear and angular speed.
        const float sleepSpeed = std::sqrt(2.0f * 0.005f);
        for (int i = 0; i < boxes; ++i) {
            const Vector3 p = BoxPosition(i);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &boxShape, inertia);
            info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            bodies.push_back(std::make_unique<btRigidBody>(info));
            bodies.back()->setSleepingThresholds(sleepSpeed, sleepSpeed);
            // Bullet scales angular velocity by (1 - damping)^dt, so this value gives exp(-0.05 *
            // dt), a decay of 0.05 per second whatever the step length.
            bodies.back()->setDamping(0.0f, 1.0f - std::exp(-0.05f));
            world.addRigidBody(bodies.back().get());
        }
        MakeCrowd(agents);
    }
    // The world holds plain pointers to the bodies and outlives them, since members are destroyed
    // in reverse order; they must be taken out first. The crowd and the query refer to the mesh,
    // so the mesh is freed last.
    ~BareScene() {
        for (const auto& body : bodies) {
            world.removeRigidBody(body.get());
        }
        world.removeCollisionObject(&trigger);
        world.removeCollisionObject(&floor);
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    // The overlaps see the poses left by the previous step. Trigger pairs are counted after the
    // simulation has refreshed the manifolds, and new targets are requested before the crowd
    // update that starts acting on them.
    void Step() {
        for (int q = 0; q < Queries; ++q) {
            Overlap(QueryCenter(q));
        }
        // With zero substeps Bullet advances once by exactly the time given, without accumulating
        // or interpolating.
        world.stepSimulation(StepSeconds, 0, StepSeconds);
        CountTriggerPairs();
        WalkAgents();
        crowd->update(StepSeconds, nullptr);
    }
    std::size_t found = 0;

private:
    void MakeCrowd(int agents) {
        const std::shared_ptr<NavMeshData> data = BakeFloor();
        // DT_TILE_FREE_DATA below makes the mesh free this buffer with Detour's own allocator, so
        // it needs a dtAlloc copy; the baked data keeps its own bytes and is released when this
        // method returns.
        auto* copy =
            static_cast<unsigned char*>(dtAlloc(static_cast<int>(data->DetourData().size()), DT_ALLOC_PERM));
        std::memcpy(copy, data->DetourData().data(), data->DetourData().size());
        mesh = dtAllocNavMesh();
        mesh->init(copy, static_cast<int>(data->DetourData().size()), DT_TILE_FREE_DATA);
        query = dtAllocNavMeshQuery();
        query->init(mesh, 2048);
        crowd = dtAllocCrowd();
        // Room for 512 agents of radius up to 2; addAgent returns -1 once the crowd is full.
        crowd->init(512, 2.0f, mesh);
        // Preset 0 is copied, changed and written back. The agents use it, and query filter 0,
        // because the memset below leaves both of their type indices at zero.
        dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
        avoidance.adaptiveDivs = 5;
        avoidance.adaptiveRings = 2;
        avoidance.adaptiveDepth = 2;
        crowd->setObstacleAvoidanceParams(0, &avoidance);
        crowd->getEditableFilter(0)->setIncludeFlags(NavWalkableFlag);
        // Targets are looked up with this filter, so it must accept the same polygons as the
        // crowd's own filter.
        filter.setIncludeFlags(NavWalkableFlag);
        dtCrowdAgentParams params;
        std::memset(&params, 0, sizeof(params));
        params.radius = 0.4f;
        params.height = 2.0f;
        params.maxAcceleration = 8.0f;
        params.maxSpeed = 3.5f;
        // Both ranges scale with the radius: 0.4 * 12 = 4.8 here and 0.4 * 30 = 12 for path
        // optimisation.
        params.collisionQueryRange = params.radius * 12.0f;
        params.pathOptimizationRange = params.radius * 30.0f;
        params.separationWeight = 2.0f;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                             DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        for (int i = 0; i < agents; ++i) {
            const Vector3 start = AgentStart(i);
            // Starting with both flags false makes the first WalkAgents call skip the arrival test
            // and send the agent to its end.
            walkers.push_back({crowd->addAgent(&start.x, &params), AgentStart(i), AgentEnd(i), false, false});
        }
    }

    // Counts the distinct objects that touch a sphere at `center`. The probe is never added to the
    // world, so it exists for this one test and takes no part in the simulation.
    void Overlap(const Vector3& center) {
        struct Callback : btCollisionWorld::ContactResultCallback {
            std::vector<const btCollisionObject*> hits;
            btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                     const btCollisionObjectWrapper* b, int, int) override {
                // Bullet can also report points that are close but still apart; a positive
                // distance is such a gap and does not count.
                if (point.getDistance() <= 0.0f) {
                    // The probe may come as either of the two objects, so the other one is
                    // recorded.
                    hits.push_back(a->getCollisionObject() == probe ? b->getCollisionObject()
                                                                    : a->getCollisionObject());
                }
                return 0.0f;
            }
            const btCollisionObject* probe = nullptr;
        };
        btCollisionObject probeObject;
        probeObject.setCollisionShape(&probeShape);
        probeObject.setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(center.x, center.y, center.z)));
        Callback callback;
        callback.probe = &probeObject;
        world.contactTest(&probeObject, callback);
        // One object can give several contact points. Sorting brings its entries together for
        // unique: hits A, B, A become A, A, B and count as 2.
        std::sort(callback.hits.begin(), callback.hits.end());
        found += static_cast<std::size_t>(std::unique(callback.hits.begin(), callback.hits.end()) -
                                          callback.hits.begin());
    }

    void CountTriggerPairs() {
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            // A manifold can exist while only the bounds overlap, so an empty one is no touch.
            if (manifold->getNumContacts() > 0 &&
                (manifold->getBody0() == &trigger || manifold->getBody1() == &trigger)) {
                ++found;
            }
        }
    }

    void WalkAgents() {
        for (Walker& walker : walkers) {
            const float* position = crowd->getAgent(walker.index)->npos;
            const Vector3& target = walker.towardsEnd ? walker.end : walker.start;
            // Arrival is judged in the ground plane only, within 0.05 of the target; height is
            // ignored. An agent still on its way keeps its present request.
            if (walker.walking && std::hypot(position[0] - target.x, position[2] - target.z) > 0.05f) {
                continue;
            }
            if (walker.walking) {
                crowd->resetMoveTarget(walker.index);
            }
            walker.towardsEnd = !walker.towardsEnd;
            const Vector3& next = walker.towardsEnd ? walker.end : walker.start;
            const float extents[3] = {2.0f, 4.0f, 2.0f};
            dtPolyRef ref = 0;
            float nearest[3];
            // Detour needs a polygon as well as a point, so the target is moved to the nearest
            // place on the mesh, searched up to 2 sideways and 4 up or down.
            query->findNearestPoly(&next.x, extents, &filter, &ref, nearest);
            crowd->requestMoveTarget(walker.index, ref, nearest);
            walker.walking = true;
        }
    }

    // `index` is the agent's slot in the crowd, as returned by addAgent, and is used for every
    // later call about it.
    struct Walker {
        int index;
        Vector3 start;
        Vector3 end;
        bool towardsEnd;
        bool walking;
    };

    // Declaration order matters: the dispatcher is built from the configuration, and the world
    // from all four members above it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    // Bullet boxes take half extents, so the floor's 40 by 1 by 40 becomes 20, 0.5, 20.
    btBoxShape floorShape{btVector3(0.5f * FloorSize, 0.5f, 0.5f * FloorSize)};
    btBoxShape triggerShape{btVector3(0.5f * TriggerSize.x, 0.5f * TriggerSize.y, 0.5f * TriggerSize.z)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape probeShape{QueryRadius};
    btCollisionObject floor;
    btCollisionObject trigger;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    // These three are owned here and released by the destructor through Detour's free functions.
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    std::vector<Walker> walkers;
};

void BM_BareStep(benchmark::State& state) {
    BareScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < WarmUpSteps; ++i) {
        scene.Step();
    }
    for (auto _ : state) {
        scene.Step();
    }
    // Using the sum of hits and trigger pairs keeps the compiler from dropping the work that
    // produced it.
    benchmark::DoNotOptimize(scene.found);
}
BENCHMARK(BM_BareStep)->Args({300, 100})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
