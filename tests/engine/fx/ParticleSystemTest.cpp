/*
 * Exercises a particle system in a headless world: what it emits, how particles move, age and die,
 * which play state it ends in, and how its settings are read from JSON. Most tests build a quiet
 * system with MakeSystem, change the settings under test, call Play or Emit, step time and read
 * the live particles. Counts follow directly from the settings, because the fixture's 100 s
 * lifetime outlasts any test that does not shorten it. The shapes share one parameterised test,
 * which runs once for each shape listed after it.
 */
#include "engine/assets/FieldJson.h"
#include "tests/engine/fx/FxFixture.h"

#include <glm/geometric.hpp>

namespace fx_test {
namespace {

using engine::Burst;
using engine::Color;
using engine::Particle;
using engine::ParticleSystem;
using engine::Vector3;

// Every drawn setting is a range, so a fault in seeding or draw order shows.
void Randomise(ParticleSystem& system) {
    system.main.startLifetime = {0.5f, 2.0f};
    system.main.startSpeed = {1.0f, 4.0f};
    system.main.startSize = {0.1f, 0.5f};
    system.main.startColor = {Color{1.0f, 0.0f, 0.0f, 1.0f}, Color{0.0f, 0.0f, 1.0f, 1.0f}};
    system.main.gravityModifier = 0.5f;
    system.emission.rateOverTime = 40.0f;
    system.emission.bursts = {Burst{0.0f, 12}};
    system.shape.shapeType = engine::ShapeType::Sphere;
}

TEST_F(FxTest, ASeededSystemGivesTheSameParticlesTwice) {
    // Seeds before the system is built, so that every draw of the run comes from the given seed.
    const auto run = [this](std::uint32_t seed) {
        engine::Random::Seed(seed);
        ParticleSystem& system = MakeSystem();
        Randomise(system);
        system.Play();
        StepFrames(45);
        // Copied out, since the system and its storage are destroyed on the next line.
        std::vector<Particle> particles(system.Particles().begin(), system.Particles().end());
        world->Destroy(system.GetSceneObject());
        StepFrames(1);
        return particles;
    };
    const std::vector<Particle> first = run(7);
    const std::vector<Particle> second = run(7);
    // Guards against two empty or nearly empty lists passing as equal. 45 frames are 0.75 s, which
    // emit 12 + 40 x 0.75 = 42 particles, of which a few may have died by then.
    ASSERT_GT(first.size(), 30u);
    EXPECT_TRUE(SameParticles(first, second));
    // A different seed has to change the result, or the match above would prove nothing.
    EXPECT_FALSE(SameParticles(first, run(8)));
}

TEST_F(FxTest, ABurstOfNGivesNUpToTheMaximum) {
    struct Case {
        int count;
        int cycles;
        int maxParticles;
        int expected;
    };
    // Count times cycles, cut off at the maximum: 10 x 3 fires at 0.1, 0.15 and 0.2 s and gives
    // 30, while a burst of 50 with room for 20 gives 20.
    for (const Case& test :
         {Case{1, 1, 1000, 1}, Case{37, 1, 1000, 37}, Case{10, 3, 1000, 30}, Case{50, 1, 20, 20}}) {
        ParticleSystem& system = MakeSystem();
        system.main.maxParticles = test.maxParticles;
        system.emission.bursts = {Burst{0.1f, test.count, test.cycles, 0.05f}};
        system.Play();
        // 3 frames are 0.05 s, half way to the burst.
        StepFrames(3);
        EXPECT_EQ(system.ParticleCount(), 0) << "the burst is due at 0.1 s";
        StepFrames(30);
        EXPECT_EQ(system.ParticleCount(), test.expected) << test.count << " x " << test.cycles;
        world->Destroy(system.GetSceneObject());
    }
}

TEST_F(FxTest, BurstsFireAgainEachCycleOfALoopingSystem) {
    ParticleSystem& system = MakeSystem();
    system.main.duration = 0.5f;
    system.emission.bursts = {Burst{0.0f, 5}};
    system.Play();
    // Cycles of 0.5 s begin at 0, 0.5 and 1.0 s, so the burst of 5 fires three times within 1.2 s.
    StepSeconds(1.2f);
    EXPECT_EQ(system.ParticleCount(), 15);
}

TEST_F(FxTest, RateOverTimeEmitsEvenlyAcrossFrames) {
    ParticleSystem& system = MakeSystem();
    system.emission.rateOverTime = 30.0f;
    system.Play();
    StepFrames(60);
    // 30 a second is half a particle a frame, so fractions must carry over between frames; the
    // tolerance of one allows for rounding of that remainder.
    EXPECT_NEAR(system.ParticleCount(), 30, 1);
}

TEST_F(FxTest, ParticlesDieAtTheirLifetimeAndANonLoopingSystemThenStops) {
    ParticleSystem& system = MakeSystem();
    system.main.looping = false;
    system.main.duration = 0.1f;
    system.main.startLifetime = 0.5f;
    system.emission.bursts = {Burst{0.0f, 10}};
    system.Play();
    // Emission ended at 0.1 s but the particles live to 0.5 s. In between the system still counts
    // as playing although it no longer emits.
    StepSeconds(0.45f);
    EXPECT_EQ(system.ParticleCount(), 10);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_FALSE(system.IsEmitting());
    // At 0.55 s the last particles are dead, which is what moves the system on to stopped.
    StepSeconds(0.1f);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_TRUE(system.IsStopped());
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(FxTest, StopPauseAndPlayFollowTheirStates) {
    ParticleSystem& system = MakeSystem();
    system.main.startSpeed = 1.0f;
    system.emission.rateOverTime = 20.0f;
    system.Play();
    // 20 a second for 0.5 s gives about 10 particles.
    StepSeconds(0.5f);
    const int live = system.ParticleCount();
    ASSERT_GT(live, 5);

    system.Pause();
    // A copy of the position, compared once while paused, when it must not change, and again after
    // Stop, when it must.
    const Vector3 before = system.Particles()[0].position;
    StepSeconds(0.5f);
    EXPECT_TRUE(system.IsPaused());
    EXPECT_EQ(system.Particles()[0].position, before);
    system.Play();
    EXPECT_TRUE(system.IsPlaying());

    // Playing again while playing does not restart the cycle.
    const float cycle = system.Time();
    system.Play();
    EXPECT_FLOAT_EQ(system.Time(), cycle);

    system.Stop();
    StepSeconds(0.5f);
    EXPECT_TRUE(system.IsStopped());
    EXPECT_EQ(system.ParticleCount(), live) << "stopped systems keep their particles but emit no more";
    // Stopping ends emission but not movement: particles already out go on flying.
    EXPECT_NE(system.Particles()[0].position, before);
    system.Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(FxTest, StartDelayHoldsBackTheFirstEmission) {
    ParticleSystem& system = MakeSystem();
    system.main.startDelay = 0.5f;
    system.emission.bursts = {Burst{0.0f, 4}};
    system.Play();
    // The burst is set for time 0 of the cycle, so it is held back by the whole 0.5 s delay:
    // nothing at 0.45 s, all four at 0.55 s.
    StepSeconds(0.45f);
    EXPECT_EQ(system.ParticleCount(), 0);
    StepSeconds(0.1f);
    EXPECT_EQ(system.ParticleCount(), 4);
}

TEST_F(FxTest, GravityAndSimulationSpace) {
    ParticleSystem& local = MakeSystem("Local");
    ParticleSystem& inWorld = MakeSystem("World");
    for (ParticleSystem* system : {&local, &inWorld}) {
        system->main.startSpeed = 0.0f;
        system->main.gravityModifier = 1.0f;
        // With no shape the particle starts exactly at the object's place and not at a random
        // point, so x can be checked closely. Placing the object comes before Emit for the same
        // reason.
        system->shape.enabled = false;
        system->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
        system->Emit(1);
    }
    inWorld.main.simulationSpace = engine::SimulationSpace::World;
    // The particle emitted in the loop was placed while the system was still in local space, so it
    // is dropped and a new one emitted in world space.
    inWorld.Clear();
    inWorld.Emit(1);
    StepSeconds(1.0f);
    // Semi-implicit steps of 1/60 s fall a little further than g t^2 / 2.
    const float fallen = 0.5f * 9.81f;
    // 60 steps fall 9.81 x (60 x 61 / 2) / 3600, about 4.987, against 4.905 from the formula; the
    // difference of 0.082 fits the tolerance of 0.1.
    EXPECT_NEAR(inWorld.Particles()[0].position.y, -fallen, 0.1f);
    EXPECT_NEAR(inWorld.Particles()[0].position.x, 5.0f, 1e-5f);
    EXPECT_NEAR(local.Particles()[0].position.y, -fallen, 0.1f);

    // Local particles move with their object; world ones stay.
    local.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    inWorld.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    const auto worldPosition = [](const ParticleSystem& system) {
        // Stored positions are in the system's simulation space, so both are brought to world
        // space before they are compared.
        return Vector3(system.SimulationToWorld() * engine::Vector4(system.Particles()[0].position, 1.0f));
    };
    EXPECT_NEAR(worldPosition(local).x, 0.0f, 1e-5f);
    EXPECT_NEAR(worldPosition(inWorld).x, 5.0f, 1e-5f);
}

TEST_F(FxTest, LifetimeModulesScaleTheStartValues) {
    ParticleSystem& system = MakeSystem();
    system.main.startLifetime = 1.0f;
    system.main.startSize = 2.0f;
    system.main.startColor = Color{1.0f, 0.5f, 1.0f, 1.0f};
    system.colorOverLifetime.enabled = true;
    system.colorOverLifetime.color.keys = {{0.0f, Color{1.0f, 1.0f, 1.0f, 1.0f}},
                                           {1.0f, Color{0.0f, 1.0f, 1.0f, 0.0f}}};
    system.sizeOverLifetime.enabled = true;
    system.sizeOverLifetime.size.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    system.Emit(1);
    // At birth both curves are at their first key, which is 1 throughout, so the start colour
    // shows unchanged.
    EXPECT_EQ(system.Particles()[0].color, (Color{1.0f, 0.5f, 1.0f, 1.0f}));
    // 30 frames are half of the 1 s lifetime. There the colour curve gives 0.5 for red and alpha
    // and 1 for green, and the size curve gives 0.5; multiplied by the start values, red is 0.5,
    // green 0.5, alpha 0.5 and size 1.
    StepFrames(30, 1.0f / 60.0f);
    const Particle& halfway = system.Particles()[0];
    EXPECT_NEAR(halfway.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(halfway.color.g, 0.5f, 1e-3f);
    EXPECT_NEAR(halfway.color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(halfway.size, 1.0f, 1e-3f);
}

struct ShapeCase {
    engine::ShapeType type;
    const char* name;
};

class ShapeTest : public FxTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, EmitsInsideTheShapeAlongItsDirections) {
    ParticleSystem& system = MakeSystem();
    // Settings for all the shapes are filled in, and each shape uses the ones that concern it.
    system.shape.shapeType = GetParam().type;
    system.shape.radius = 2.0f;
    system.shape.angle = 30.0f;
    system.shape.boxSize = {1.0f, 2.0f, 3.0f};
    // At speed 1 the velocity is itself the direction. No frame is stepped after Emit, so the
    // positions are still the points of birth.
    system.main.startSpeed = 1.0f;
    system.Emit(300);
    for (const Particle& particle : system.Particles()) {
        const Vector3& p = particle.position;
        const Vector3& d = particle.velocity;
        ASSERT_NEAR(glm::length(d), 1.0f, 1e-4f);
        // There is no default case: a shape added to the list without a case here would have just
        // the length of its direction checked.
        switch (GetParam().type) {
        case engine::ShapeType::Sphere:
            ASSERT_LE(glm::length(p), 2.0f + 1e-4f);
            break;
        case engine::ShapeType::Hemisphere:
            ASSERT_LE(glm::length(p), 2.0f + 1e-4f);
            ASSERT_GE(p.z, 0.0f);
            ASSERT_GE(d.z, 0.0f);
            break;
        case engine::ShapeType::Cone:
            // Cone particles start on a flat disc at z = 0 and spread up to 30 degrees from the z
            // axis.
            ASSERT_NEAR(p.z, 0.0f, 1e-6f);
            ASSERT_LE(glm::length(p), 2.0f + 1e-4f);
            // The cosine is capped at 1 because rounding can push it slightly above, where acos
            // gives NaN and the comparison would fail.
            ASSERT_LE(glm::degrees(std::acos(std::min(d.z, 1.0f))), 30.0f + 1e-3f);
            break;
        case engine::ShapeType::Box:
            // The box is centred on the origin, so each limit is half of its side: 1, 2 and 3
            // become 0.5, 1 and 1.5.
            ASSERT_LE(std::abs(p.x), 0.5f);
            ASSERT_LE(std::abs(p.y), 1.0f);
            ASSERT_LE(std::abs(p.z), 1.5f);
            ASSERT_EQ(d, Vector3(0.0f, 0.0f, 1.0f));
            break;
        case engine::ShapeType::Circle:
            ASSERT_EQ(p.z, 0.0f);
            ASSERT_LE(glm::length(p), 2.0f + 1e-4f);
            // A dot product of 1 with the unit vector from the centre means the particle flies
            // straight outwards.
            ASSERT_NEAR(glm::dot(glm::normalize(Vector3(p.x, p.y, 0.0f)), d), 1.0f, 1e-3f);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest,
                         ::testing::Values(ShapeCase{engine::ShapeType::Sphere, "Sphere"},
                                           ShapeCase{engine::ShapeType::Hemisphere, "Hemisphere"},
                                           ShapeCase{engine::ShapeType::Cone, "Cone"},
                                           ShapeCase{engine::ShapeType::Box, "Box"},
                                           ShapeCase{engine::ShapeType::Circle, "Circle"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FxTest, AnEffectRemovesItselfOnceEverySystemInItHasFinished) {
    ParticleSystem& root = MakeSystem("Effect");
    ParticleSystem& child = MakeSystem("Sparks", &root.GetTransform());
    for (ParticleSystem* system : {&root, &child}) {
        system->main.looping = false;
        system->main.duration = 0.1f;
        system->emission.bursts = {Burst{0.0f, 3}};
    }
    root.main.startLifetime = 0.2f;
    child.main.startLifetime = 1.0f;
    root.main.stopAction = engine::StopAction::Destroy;
    // The handle can be asked whether the object still exists, which the plain references cannot
    // once it is destroyed.
    engine::Ref<engine::SceneObject> effect(root.GetSceneObject());
    // Playing the root has to start the child too, as nothing else here does.
    root.Play();
    // At 0.5 s the root's particles, which live 0.2 s, are gone but the child's live for 1 s. The
    // stop action must wait for them; by 1.2 s both are finished.
    StepSeconds(0.5f);
    EXPECT_EQ(root.ParticleCount(), 0);
    EXPECT_TRUE(effect) << "the child's particles still live";
    StepSeconds(0.7f);
    EXPECT_FALSE(effect);
}

TEST_F(FxTest, PlayOnAwakeStartsAPlacedSystemAndDeactivationClearsIt) {
    engine::SceneObject& object = world->CreateObject("Effect");
    // Added without MakeSystem, so the component keeps its default settings and awakes at once.
    auto& system = object.AddComponent<ParticleSystem>();
    EXPECT_TRUE(system.IsPlaying());
    StepSeconds(0.5f);
    EXPECT_GT(system.ParticleCount(), 0);
    object.SetActive(false);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_TRUE(system.IsStopped());
}

TEST_F(FxTest, SettingsReadFromJsonWithConstantsAndRanges) {
    // Stands alone without an object or a world, since reading fields needs just the component's
    // address and its registered type.
    ParticleSystem system;
    engine::ReadContext context;
    context.file = "templates/Effect.json";
    const engine::Json json = engine::Json::parse(R"({
        "main": {"startLifetime": [1, 2], "startSpeed": 3, "startColor": {"min": [1, 0, 0, 1], "max": [0, 0, 1]},
                 "simulationSpace": "World", "stopAction": "Destroy"},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0.5, "count": 8}]},
        "shape": {"shapeType": "Hemisphere", "radius": 0.25}})");
    engine::ReadFields(engine::RequireType(typeid(ParticleSystem)), engine::Instance{.component = &system},
                       json, context);
    EXPECT_EQ(system.main.startLifetime, engine::MinMaxFloat(1.0f, 2.0f));
    EXPECT_EQ(system.main.startSpeed, engine::MinMaxFloat(3.0f));
    // The JSON gives this colour three numbers; the missing alpha is taken as 1.
    EXPECT_EQ(system.main.startColor.max, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(system.main.simulationSpace, engine::SimulationSpace::World);
    EXPECT_EQ(system.emission.bursts.at(0).count, 8);
    EXPECT_EQ(system.shape.shapeType, engine::ShapeType::Hemisphere);

    const engine::Json reversed = engine::Json::parse(R"({"main": {"startSize": [2, 1]}})");
    try {
        engine::ReadFields(engine::RequireType(typeid(ParticleSystem)),
                           engine::Instance{.component = &system}, reversed, context);
        // Reached if the read did not throw; the expected error goes to the handler, which checks
        // that it points at the faulty setting.
        FAIL() << "a reversed range was accepted";
    } catch (const engine::AssetError& error) {
        EXPECT_EQ(error.pointer, "/main/startSize");
    }
}

} // namespace
} // namespace fx_test
