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
#include <unistd.h>
#include <unordered_map>

namespace {

using lodestone::FrameSeconds;

constexpr std::uint32_t Seed = 7;
// A level that ends (won, lost) or runs this long is started again, outside the timing.
constexpr double RestartSeconds = 60.0;
constexpr float FixedSeconds = 0.02f;
// How many of the game's frames the bare copy replays its kinematic poses from.
constexpr int RecordedFrames = 240;
// Each run times the same stretch of play, from the level's start: a minute
// of frames, wins and restarts included, whatever the machine's speed (the
// cost of a frame changes as the level is played). The bare copy runs four
// whole forth-and-back passes of its recording.
constexpr int PlayedFrames = 3600;
constexpr int BareFrames = 4 * 2 * (RecordedFrames - 1);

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
        Start(heaviest);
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
        started = run->world.GetTime().Now();
    }
    bool Over() {
        return run->Won() || lodestone::LevelRun::Lost() ||
               run->world.GetTime().Now() - started > RestartSeconds;
    }

    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("lodestone-bench-game-" + std::to_string(::getpid()));
    engine::AssetDatabase database;
    lodestone::LevelCounts counts;
    int heaviest = 1;
    std::unique_ptr<lodestone::LevelRun> run;
    std::unique_ptr<lodestone::Autopilot> pilot;
    double started = 0.0;
};

Game& TheGame() {
    static Game game;
    return game;
}

void BM_GameFrame(benchmark::State& state) {
    Game& game = TheGame();
    game.Start(game.heaviest);
    for (auto _ : state) {
        state.PauseTiming();
        game.pilot->BeforeStep(game.run->world);
        if (game.Over()) {
            game.Start(game.heaviest);
        }
        state.ResumeTiming();
        game.run->world.Step(FrameSeconds);
    }
    state.counters["level"] = game.heaviest;
    state.counters["bodies"] =
        static_cast<double>(game.run->world.FindObjectsOfType<engine::Rigidbody>().size());
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond)->Iterations(PlayedFrames);

// The game's bodies and agents as they stand a few seconds into the level,
// copied onto a Bullet world and a Detour crowd of their own: the same
// shapes, poses, masses, layers, activation states and agent settings, the
// agents walking to the player. The game moves its kinematic objects (the
// animated bone bodies of every character, the triggers riding on bodies)
// and its walking bodies (agents, the player) every frame, and moving bodies
// cost Bullet far more than resting or sleeping ones (broadphase updates,
// new pairs); so the copy replays the poses the game gave them over a
// stretch of frames, forth and back, as a bare program animating and
// walking the same characters would write them.
class BareFrame {
public:
    // The poses every object of the game's Bullet world had after each of a
    // stretch of frames; an object that joined late holds its first pose
    // before, one that left its last pose after.
    struct History {
        void Record(engine::World& game) {
            const btCollisionObjectArray& objects =
                engine::PhysicsSystem::Of(game).BulletWorld().getCollisionObjectArray();
            for (int index = 0; index < objects.size(); ++index) {
                std::vector<btTransform>& track = poses[objects[index]];
                track.resize(static_cast<std::size_t>(frames), objects[index]->getWorldTransform());
                track.push_back(objects[index]->getWorldTransform());
            }
            ++frames;
        }
        std::unordered_map<const btCollisionObject*, std::vector<btTransform>> poses;
        int frames = 0;
    };

    // Copies the game's world as it stands at the end of `history`.
    BareFrame(engine::World& game, const History& history)
        : dispatcher(&configuration), bullet(&dispatcher, &broadphase, &solver, &configuration),
          history(&history), recorded(history.frames) {
        btDiscreteDynamicsWorld& source = engine::PhysicsSystem::Of(game).BulletWorld();
        bullet.setGravity(source.getGravity());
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
        dtFreeCrowd(crowd);
        dtFreeNavMesh(mesh);
    }

    void Step() {
        if (recorded > 1) {
            // Back and forth from the last recorded frame (the poses copied), so the poses never jump.
            const int cycle = 2 * (recorded - 1);
            const int at = (recorded - 1 + frame) % cycle;
            Place(at < recorded ? at : cycle - at);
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
    struct Track {
        btCollisionObject* copy;
        std::vector<btTransform> poses;
        bool kinematic;
    };

    // Writes a recorded frame's poses as the game's physics system writes
    // them: kinematic ones always, others when they moved, waking them.
    void Place(int recordedFrame) {
        for (Track& track : tracks) {
            const btTransform& pose = track.poses[static_cast<std::size_t>(recordedFrame)];
            if (!track.kinematic && pose == track.copy->getWorldTransform()) {
                continue;
            }
            track.copy->setWorldTransform(pose);
            track.copy->setInterpolationWorldTransform(pose);
            if (!track.kinematic) {
                track.copy->activate(true);
            }
        }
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
            copy.setCollisionFlags(body->getCollisionFlags());
            copy.setLinearVelocity(body->getLinearVelocity());
            copy.setAngularVelocity(body->getAngularVelocity());
            copy.setSleepingThresholds(body->getLinearSleepingThreshold(),
                                       body->getAngularSleepingThreshold());
            copy.setAngularFactor(body->getAngularFactor());
            copy.setLinearFactor(body->getLinearFactor());
            copy.setFlags(body->getFlags());
            bullet.addRigidBody(&copy, group, mask);
            copy.setGravity(body->getGravity());
            copy.forceActivationState(body->getActivationState());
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
        const auto found = history->poses.find(&source);
        if (source.isStaticObject() || found == history->poses.end()) {
            return;
        }
        std::vector<btTransform> poses = found->second;
        poses.resize(static_cast<std::size_t>(recorded), poses.back());
        // A body that rests through the stretch stays the copy's to simulate;
        // one that moves follows the game's poses, as the game's code (agents,
        // the player) moves such bodies every frame and keeps them awake.
        const bool moved =
            std::ranges::any_of(poses, [&](const btTransform& pose) { return !(pose == poses.front()); });
        if (source.isKinematicObject() || moved) {
            tracks.push_back({&copy, std::move(poses), source.isKinematicObject()});
        }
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
        const PlayerController* player = game.FindObjectOfType<PlayerController>();
        const engine::Vector3 target =
            player != nullptr ? player->GetTransform().Position() : engine::Vector3(0.0f);
        dtNavMeshQuery* query = dtAllocNavMeshQuery();
        query->init(mesh, 2048);
        const float extents[3] = {2.0f, 4.0f, 2.0f};
        dtPolyRef targetRef = 0;
        float targetPoint[3];
        query->findNearestPoly(&target.x, extents, crowd->getFilter(0), &targetRef, targetPoint);
        for (int index = 0; index < source.getAgentCount(); ++index) {
            const dtCrowdAgent* agent = source.getAgent(index);
            if (agent != nullptr && agent->active) {
                const int added = crowd->addAgent(agent->npos, &agent->params);
                crowd->requestMoveTarget(added, targetRef, targetPoint);
            }
        }
        dtFreeNavMeshQuery(query);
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
    float owed = 0.0f;
};

void BM_BareFrame(benchmark::State& state) {
    Game& game = TheGame();
    game.Start(game.heaviest);
    // A few seconds in, where the packs have started to move.
    for (int frame = 0; frame < 180; ++frame) {
        game.pilot->BeforeStep(game.run->world);
        game.run->world.Step(FrameSeconds);
    }
    BareFrame::History history;
    for (int frame = 0; frame < RecordedFrames && !game.Over(); ++frame) {
        game.pilot->BeforeStep(game.run->world);
        game.run->world.Step(FrameSeconds);
        history.Record(game.run->world);
    }
    BareFrame bare(game.run->world, history);
    for (auto _ : state) {
        bare.Step();
    }
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMicrosecond)->Iterations(BareFrames);

} // namespace

BENCHMARK_MAIN();
