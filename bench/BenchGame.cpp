// One headless frame of the heaviest shipped level while the autopilot
// plays it (its fixed steps, agents, animators, tweens, effects, interface
// and gameplay components), beside the same bodies and agents stepped on
// bare Bullet and Detour. Both run in one binary, so their ratio is the
// engine's and the game's own cost over the libraries'.
#include "apps/lodestone/Autopilot.h"
#include "apps/lodestone/GameSession.h"
#include "apps/lodestone/LevelRun.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameTypes.h"
#include "game/gameplay/PlayerController.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <unistd.h>
#include <unordered_map>

namespace {

using lodestone::FrameSeconds;

constexpr std::uint32_t Seed = 7;
constexpr float FixedSeconds = 0.02f;
// Both sides time the same stretch of the level's play: from three seconds
// in, when the packs have started to chase, for four seconds. The game plays
// it afresh each pass, the level started again and the lead-in played
// outside the timing; the bare copy replays the poses the game's code gave
// its objects over it, forth and back, so its poses never jump.
constexpr int LeadInFrames = 180;
constexpr int StretchFrames = 240;
constexpr int GamePasses = 10;
constexpr int BarePasses = 5;

// The game, booted once into its heaviest level (the most bodies).
class Game {
public:
    Game() : database(LODESTONE_ASSETS_DIR) {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        RegisterGameTypes();
        std::filesystem::create_directories(scratch);
        lodestone::OpenDataDirectory(scratch);
        database.LoadAll();
        counts = lodestone::CountLevels(database, Seed);
        int most = -1;
        for (int level = 1; level <= counts.authored + counts.repeat; ++level) {
            Start(level);
            const int bodies = static_cast<int>(run->world.FindObjectsOfType<engine::Rigidbody>().size());
            if (bodies > most) {
                most = bodies;
                heaviest = level;
            }
        }
    }
    ~Game() {
        run.reset();
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }

    void Start(int level) {
        run.reset();
        lodestone::StoreProgress(level, counts);
        run = std::make_unique<lodestone::LevelRun>(database, Seed);
        run->Boot();
        pilot = std::make_unique<lodestone::Autopilot>(lodestone::Autopilot::Style::Well);
    }
    // One frame of play: the bot's touches, then the game's frame.
    void Play() {
        pilot->BeforeStep(run->world);
        run->world.Step(FrameSeconds);
    }
    bool Over() { return run->Won() || lodestone::LevelRun::Lost(); }
    // The heaviest level, started again and played up to the timed stretch.
    void LeadIn() {
        Start(heaviest);
        for (int frame = 0; frame < LeadInFrames; ++frame) {
            Play();
        }
    }

    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("lodestone-bench-game-" + std::to_string(::getpid()));
    engine::AssetDatabase database;
    lodestone::LevelCounts counts;
    int heaviest = 1;
    std::unique_ptr<lodestone::LevelRun> run;
    std::unique_ptr<lodestone::Autopilot> pilot;
};

Game& TheGame() {
    static Game game;
    return game;
}

// Out of line so that a profiler can tell the timed frames from the lead-in's.
[[gnu::noinline]] void TimedFrame(Game& game) {
    game.run->world.Step(FrameSeconds);
}

void BM_GameFrame(benchmark::State& state) {
    Game& game = TheGame();
    int frame = StretchFrames;
    for (auto _ : state) {
        state.PauseTiming();
        if (frame == StretchFrames || game.Over()) {
            game.LeadIn();
            frame = 0;
        }
        game.pilot->BeforeStep(game.run->world);
        state.ResumeTiming();
        TimedFrame(game);
        ++frame;
    }
    state.counters["level"] = game.heaviest;
    state.counters["bodies"] =
        static_cast<double>(game.run->world.FindObjectsOfType<engine::Rigidbody>().size());
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond)->Iterations(GamePasses* StretchFrames);

// The game's bodies and agents copied onto a Bullet world and a Detour
// crowd of their own: the same shapes, poses, masses, layers, activation
// states, joints, solver settings and agent settings. Over the timed stretch
// the game's code writes poses (the animated bone bodies of every character,
// the agents' and the player's bodies, the triggers riding on them), turns
// bodies kinematic or dynamic (a bone becoming a ragdoll part when its enemy
// dies) and moves bodies between layers, and moving bodies cost Bullet far
// more than resting ones (broadphase updates, new pairs); so the copy replays
// those writes frame by frame, forth and back, as a bare program animating
// and walking the same characters would make them, and leaves every other
// move to Bullet, keeping awake the bodies the game's Bullet had awake. The
// copied crowd gains and loses agents as the game's did over the stretch,
// its chasing agents walking after the player's recorded position on the
// copied mesh.
class BareFrame {
public:
    // The poses every object of the game's Bullet world had after each of a
    // stretch of frames; an object that joined late holds its first pose
    // before, one that left its last pose after.
    // The poses that the game's code gave each object of its Bullet world in
    // each of a stretch of frames (as it stood after the frame), and none in
    // frames where only Bullet moved it (a falling ragdoll, a thrown box) or
    // nothing did. Bullet counts every pose written from outside.
    struct Setup {
        static Setup Of(const btRigidBody& body) {
            const btBroadphaseProxy* proxy = body.getBroadphaseHandle();
            return {body.getCollisionFlags(),
                    body.getFlags(),
                    body.getInvMass() > 0.0f ? 1.0f / body.getInvMass() : 0.0f,
                    body.getLocalInertia(),
                    proxy != nullptr ? proxy->m_collisionFilterGroup : 1,
                    proxy != nullptr ? proxy->m_collisionFilterMask : -1,
                    body.getGravity(),
                    body.getLinearFactor(),
                    body.getAngularFactor(),
                    body.getActivationState()};
        }
        bool operator==(const Setup& other) const {
            return collisionFlags == other.collisionFlags && bodyFlags == other.bodyFlags &&
                   mass == other.mass && inertia == other.inertia && group == other.group &&
                   mask == other.mask && gravity == other.gravity && linearFactor == other.linearFactor &&
                   angularFactor == other.angularFactor && activation == other.activation;
        }
        int collisionFlags;
        int bodyFlags;
        float mass;
        btVector3 inertia;
        int group;
        int mask;
        btVector3 gravity;
        btVector3 linearFactor;
        btVector3 angularFactor;
        int activation;
    };

    struct History {
        void Record(engine::World& game) {
            const btCollisionObjectArray& objects =
                engine::PhysicsSystem::Of(game).BulletWorld().getCollisionObjectArray();
            for (int index = 0; index < objects.size(); ++index) {
                const btCollisionObject& object = *objects[index];
                Track& track = tracks[&object];
                const bool written = track.revision != object.getUpdateRevisionInternal();
                track.revision = object.getUpdateRevisionInternal();
                track.poses.resize(static_cast<std::size_t>(frames));
                track.poses.push_back(written ? std::optional(object.getWorldTransform()) : std::nullopt);
                if (const btRigidBody* body = btRigidBody::upcast(&object)) {
                    const Setup setup = Setup::Of(*body);
                    if (track.setups.empty() || !(track.setups.back() == setup)) {
                        track.setups.push_back(setup);
                    }
                    track.setupAt.resize(static_cast<std::size_t>(frames), 0);
                    track.setupAt.push_back(static_cast<int>(track.setups.size()) - 1);
                }
            }
            const PlayerController* pilotTarget = game.FindObjectOfType<PlayerController>();
            player.push_back(pilotTarget != nullptr
                                 ? pilotTarget->GetTransform().Position()
                                 : (player.empty() ? engine::Vector3(0.0f) : player.back()));
            std::vector<Agent>& standing = crowds.emplace_back();
            dtCrowd& crowd = *engine::NavigationSystem::Of(game).DetourCrowd();
            for (int index = 0; index < crowd.getAgentCount(); ++index) {
                const dtCrowdAgent* agent = crowd.getAgent(index);
                if (agent != nullptr && agent->active) {
                    standing.push_back({index,
                                        {agent->npos[0], agent->npos[1], agent->npos[2]},
                                        agent->params,
                                        agent->targetState != DT_CROWDAGENT_TARGET_NONE});
                }
            }
            ++frames;
        }
        struct Agent {
            // Its slot in the game's crowd.
            int index;
            engine::Vector3 position;
            dtCrowdAgentParams params;
            // A pack that has not seen the player stands.
            bool chasing;
        };
        struct Track {
            std::vector<std::optional<btTransform>> poses;
            int revision = -1;
            // What a body is set up as (a character's bone turns from an
            // animated part into a falling ragdoll part when it dies, a held
            // enemy changes layer, a resting body falls asleep or is woken),
            // and which set-up it had in each frame.
            std::vector<Setup> setups;
            std::vector<int> setupAt;
        };
        std::unordered_map<const btCollisionObject*, Track> tracks;
        // Where the player stood after each frame: the packs chase it.
        std::vector<engine::Vector3> player;
        // The agents in the game's crowd after each frame (they leave it when taken or killed).
        std::vector<std::vector<Agent>> crowds;
        int frames = 0;
    };

    // Copies the game's world as it stands at the end of `history`.
    BareFrame(engine::World& game, const History& history)
        : dispatcher(&configuration), bullet(&dispatcher, &broadphase, &solver, &configuration),
          history(&history), recorded(history.frames) {
        btDiscreteDynamicsWorld& source = engine::PhysicsSystem::Of(game).BulletWorld();
        bullet.setGravity(source.getGravity());
        bullet.getSolverInfo() = source.getSolverInfo();
        bullet.setForceUpdateAllAabbs(false);
        const btCollisionObjectArray& objects = source.getCollisionObjectArray();
        for (int index = 0; index < objects.size(); ++index) {
            Copy(*objects[index]);
        }
        CopyIgnoredPairs();
        CopyJoints(source);
        CopyCrowd(game);
    }
    ~BareFrame() {
        for (const auto& joint : joints) {
            bullet.removeConstraint(joint.get());
        }
        for (int index = bullet.getNumCollisionObjects() - 1; index >= 0; --index) {
            bullet.removeCollisionObject(bullet.getCollisionObjectArray()[index]);
        }
        dtFreeNavMeshQuery(query);
        dtFreeCrowd(crowd);
        dtFreeNavMesh(mesh);
    }

    // Out of line, as the game's timed frame is.
    [[gnu::noinline]] void Step() {
        if (recorded > 1) {
            // Back and forth from the last recorded frame (the poses copied), so the poses never jump.
            const int cycle = 2 * (recorded - 1);
            const int at = (recorded - 1 + frame) % cycle;
            const int recordedFrame = at < recorded ? at : cycle - at;
            Place(recordedFrame);
            Gather(recordedFrame);
            ++frame;
        }
        owed += FrameSeconds;
        while (owed >= FixedSeconds) {
            bullet.stepSimulation(FixedSeconds, 0, FixedSeconds);
            owed -= FixedSeconds;
        }
        crowd->update(FrameSeconds, nullptr);
    }

private:
    // How a pose is written, as the game's physics system writes it.
    enum class Motion {
        Kinematic, // Bullet taking the move as the body's velocity
        Dynamic,   // waking the body
        Static,    // with the bounding box that Bullet updates only for moving bodies
    };
    struct Track {
        btCollisionObject* copy;
        std::vector<std::optional<btTransform>> poses;
        Motion motion;
        // The body's set-ups, by frame, and the one it has now (bodies only).
        const History::Track* recorded = nullptr;
        int setUp = 0;
    };

    void Place(int recordedFrame) {
        for (Track& track : tracks) {
            if (track.recorded != nullptr) {
                const int setup = track.recorded->setupAt[static_cast<std::size_t>(recordedFrame)];
                if (setup != track.setUp) {
                    SetUp(*btRigidBody::upcast(track.copy),
                          track.recorded->setups[static_cast<std::size_t>(setup)]);
                    track.setUp = setup;
                    track.motion = track.copy->isKinematicObject() ? Motion::Kinematic : Motion::Dynamic;
                }
            }
            const std::optional<btTransform>& pose = track.poses[static_cast<std::size_t>(recordedFrame)];
            if (!pose || (track.motion != Motion::Kinematic && *pose == track.copy->getWorldTransform())) {
                continue;
            }
            track.copy->setWorldTransform(*pose);
            track.copy->setInterpolationWorldTransform(*pose);
            if (track.motion == Motion::Dynamic) {
                track.copy->activate(true);
            } else if (track.motion == Motion::Static) {
                bullet.updateSingleAabb(track.copy);
            }
        }
    }

    // Sets a body up as the game's physics system does when a body turns
    // kinematic or dynamic or changes layer, and awake or asleep as the
    // game's Bullet had it: replayed poses and set-ups leave the copy's
    // bodies resting elsewhere than the game's, and its own sleeping would
    // then keep more of them awake than the game's step had.
    void SetUp(btRigidBody& body, const Setup& setup) {
        const btBroadphaseProxy* proxy = body.getBroadphaseHandle();
        const bool regroup =
            proxy->m_collisionFilterGroup != setup.group || proxy->m_collisionFilterMask != setup.mask;
        if (regroup) {
            bullet.removeRigidBody(&body);
        }
        body.setMassProps(setup.mass, setup.inertia);
        body.setCollisionFlags(setup.collisionFlags);
        body.setFlags(setup.bodyFlags);
        if (body.isKinematicObject()) {
            body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            if (body.getActivationState() == DISABLE_DEACTIVATION) {
                body.forceActivationState(ACTIVE_TAG);
            }
            body.activate(true);
        }
        body.setLinearFactor(setup.linearFactor);
        body.setAngularFactor(setup.angularFactor);
        if (regroup) {
            bullet.addRigidBody(&body, setup.group, setup.mask);
        }
        body.setGravity(setup.gravity);
        body.forceActivationState(setup.activation);
    }

    void Copy(const btCollisionObject& object) {
        const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        const int group = proxy != nullptr ? proxy->m_collisionFilterGroup : 1;
        const int mask = proxy != nullptr ? proxy->m_collisionFilterMask : -1;
        // Shapes are shared with the game's world, which outlives this copy and never changes them.
        auto* shape = const_cast<btCollisionShape*>(object.getCollisionShape());
        if (const btRigidBody* body = btRigidBody::upcast(&object)) {
            const float mass = body->getInvMass() > 0.0f ? 1.0f / body->getInvMass() : 0.0f;
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, body->getLocalInertia());
            info.m_startWorldTransform = body->getWorldTransform();
            info.m_linearDamping = body->getLinearDamping();
            info.m_angularDamping = body->getAngularDamping();
            auto& copy = *bodies.emplace_back(std::make_unique<btRigidBody>(info));
            copy.setSleepingThresholds(body->getLinearSleepingThreshold(),
                                       body->getAngularSleepingThreshold());
            // Bullet decides at adding whether it simulates the body: a massless one stays
            // static unless its flags say kinematic.
            copy.setCollisionFlags(body->getCollisionFlags());
            bullet.addRigidBody(&copy, group, mask);
            SetUp(copy, Setup::Of(*body));
            copy.setLinearVelocity(body->getLinearVelocity());
            copy.setAngularVelocity(body->getAngularVelocity());
            Follow(object, copy);
            return;
        }
        auto& copy = *others.emplace_back(std::make_unique<btCollisionObject>());
        copy.setCollisionShape(shape);
        copy.setWorldTransform(object.getWorldTransform());
        copy.setCollisionFlags(object.getCollisionFlags());
        bullet.addCollisionObject(&copy, group, mask);
        copy.forceActivationState(object.getActivationState());
        Follow(object, copy);
    }

    // Pairs the game's objects never test (a trigger and the body it rides on).
    void CopyIgnoredPairs() {
        for (const auto& [source, copy] : copies) {
            auto& from = const_cast<btCollisionObject&>(*source);
            for (int index = 0; index < from.getNumObjectsWithoutCollision(); ++index) {
                if (const auto other = copies.find(from.getObjectWithoutCollision(index));
                    other != copies.end()) {
                    copy->setIgnoreCollisionCheck(other->second, true);
                }
            }
        }
    }

    // The characters' joints, with the same frames and limits; joined bodies do not collide.
    void CopyJoints(btDiscreteDynamicsWorld& source) {
        for (int index = 0; index < source.getNumConstraints(); ++index) {
            const auto* joint = dynamic_cast<const btConeTwistConstraint*>(source.getConstraint(index));
            const auto a = copies.find(joint != nullptr ? &joint->getRigidBodyA() : nullptr);
            const auto b = copies.find(joint != nullptr ? &joint->getRigidBodyB() : nullptr);
            if (a == copies.end() || b == copies.end()) {
                continue;
            }
            auto& copy = *joints.emplace_back(std::make_unique<btConeTwistConstraint>(
                *btRigidBody::upcast(a->second), *btRigidBody::upcast(b->second), joint->getAFrame(),
                joint->getBFrame()));
            copy.setLimit(joint->getSwingSpan1(), joint->getSwingSpan2(), joint->getTwistSpan(),
                          joint->getLimitSoftness(), joint->getBiasFactor(), joint->getRelaxationFactor());
            copy.setDamping(joint->getDamping());
            bool unlinked = false;
            // Bullet keeps the constraints whose bodies skip each other on the bodies.
            auto& body = const_cast<btRigidBody&>(joint->getRigidBodyA());
            for (int ref = 0; ref < body.getNumConstraintRefs(); ++ref) {
                unlinked = unlinked || body.getConstraintRef(ref) == joint;
            }
            bullet.addConstraint(&copy, unlinked);
        }
    }

    void Follow(const btCollisionObject& source, btCollisionObject& copy) {
        copies.emplace(&source, &copy);
        const auto found = history->tracks.find(&source);
        if (found == history->tracks.end()) {
            return;
        }
        std::vector<std::optional<btTransform>> poses = found->second.poses;
        poses.resize(static_cast<std::size_t>(recorded));
        const bool setUpAnew = found->second.setups.size() > 1;
        // The rest of the copy's bodies are Bullet's to move, as in the game.
        if (!setUpAnew && std::ranges::none_of(poses, [](const auto& pose) { return pose.has_value(); })) {
            return;
        }
        const Motion motion = source.isKinematicObject() ? Motion::Kinematic
                              : source.isStaticObject()  ? Motion::Static
                                                         : Motion::Dynamic;
        tracks.push_back({&copy, std::move(poses), motion, setUpAnew ? &found->second : nullptr,
                          static_cast<int>(found->second.setups.size()) - 1});
    }

    void CopyCrowd(engine::World& game) {
        engine::NavigationSystem& navigation = engine::NavigationSystem::Of(game);
        dtCrowd& source = *navigation.DetourCrowd();
        const dtNavMesh& sourceMesh = *navigation.DetourMesh();
        mesh = dtAllocNavMesh();
        mesh->init(sourceMesh.getParams());
        for (int tile = 0; tile < sourceMesh.getMaxTiles(); ++tile) {
            const dtMeshTile* from = sourceMesh.getTile(tile);
            if (from != nullptr && from->header != nullptr) {
                auto* data = static_cast<unsigned char*>(dtAlloc(from->dataSize, DT_ALLOC_PERM));
                std::memcpy(data, from->data, static_cast<std::size_t>(from->dataSize));
                mesh->addTile(data, from->dataSize, DT_TILE_FREE_DATA, 0, nullptr);
            }
        }
        crowd = dtAllocCrowd();
        crowd->init(engine::NavigationSystem::MaxAgents, 2.0f, mesh);
        crowd->setObstacleAvoidanceParams(0, source.getObstacleAvoidanceParams(0));
        *crowd->getEditableFilter(0) = *source.getFilter(0);
        query = dtAllocNavMeshQuery();
        query->init(mesh, 2048);
        copyOf.assign(engine::NavigationSystem::MaxAgents, -1);
        Gather(recorded - 1);
    }

    // Brings the copy's crowd to the agents the game's had after a recorded
    // frame: those that left it leave, those that joined join where they
    // stood, and those chasing walk after the player's recorded position.
    void Gather(int recordedFrame) {
        const std::vector<History::Agent>& standing =
            history->crowds[static_cast<std::size_t>(recordedFrame)];
        std::vector<bool> stays(copyOf.size(), false);
        for (const History::Agent& agent : standing) {
            stays[static_cast<std::size_t>(agent.index)] = true;
        }
        for (std::size_t index = 0; index < copyOf.size(); ++index) {
            if (copyOf[index] >= 0 && !stays[index]) {
                crowd->removeAgent(copyOf[index]);
                copyOf[index] = -1;
            }
        }
        const engine::Vector3& player = history->player[static_cast<std::size_t>(recordedFrame)];
        const bool retarget =
            !target || glm::distance(target->position, player) >= engine::NavigationSystem::RepathDistance;
        if (retarget) {
            const float extents[3] = {2.0f, 4.0f, 2.0f};
            Target found{player, 0, {}};
            if (dtStatusSucceed(query->findNearestPoly(&player.x, extents, crowd->getFilter(0), &found.ref,
                                                       found.point)) &&
                found.ref != 0) {
                target = found;
            }
        }
        for (const History::Agent& agent : standing) {
            int& copy = copyOf[static_cast<std::size_t>(agent.index)];
            bool joined = false;
            if (copy < 0) {
                copy = crowd->addAgent(&agent.position.x, &agent.params);
                joined = true;
            }
            if (copy < 0) {
                continue;
            }
            const bool walking = crowd->getAgent(copy)->targetState != DT_CROWDAGENT_TARGET_NONE;
            if (agent.chasing && target && (joined || retarget || !walking)) {
                crowd->requestMoveTarget(copy, target->ref, target->point);
            } else if (!agent.chasing && walking) {
                crowd->resetMoveTarget(copy);
            }
        }
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld bullet;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> others;
    std::vector<std::unique_ptr<btConeTwistConstraint>> joints;
    std::unordered_map<const btCollisionObject*, btCollisionObject*> copies;
    const History* history;
    int recorded;
    std::vector<Track> tracks;
    int frame = 0;
    dtNavMesh* mesh = nullptr;
    dtCrowd* crowd = nullptr;
    dtNavMeshQuery* query = nullptr;
    // Where the chasing agents walk to: the player's position on the mesh.
    struct Target {
        engine::Vector3 position;
        dtPolyRef ref;
        float point[3];
    };
    std::optional<Target> target;
    // The copy's agent for each slot of the game's crowd, or -1.
    std::vector<int> copyOf;
    float owed = 0.0f;
};

void BM_BareFrame(benchmark::State& state) {
    Game& game = TheGame();
    game.LeadIn();
    BareFrame::History history;
    for (int frame = 0; frame < StretchFrames && !game.Over(); ++frame) {
        game.Play();
        history.Record(game.run->world);
    }
    BareFrame bare(game.run->world, history);
    for (auto _ : state) {
        bare.Step();
    }
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMicrosecond)->Iterations(BarePasses * 2 * (StretchFrames - 1));

} // namespace

BENCHMARK_MAIN();
