/*
 * Checks that effects taken from the pool behave like newly built ones and that the pool keeps its
 * copies apart, counted and tied to their scene. The fixture writes two template files with the
 * same content into a temporary folder and loads one of them. Copies go from Reserve or Spawn into
 * play and come back through Finish or their own stop action, and IdleCount shows how many are
 * waiting. Comparing particles depends on seeding the shared random generator right before the
 * copy under test is made or spawned.
 */
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/fx/FxSystem.h"
#include "tests/engine/fx/FxFixture.h"
#include "tests/support/TemporaryDirectory.h"

#include <fstream>
#include <vector>

namespace fx_test {
namespace {

using engine::AssetRef;
using engine::EffectPool;
using engine::Particle;
using engine::ParticleSystem;
using engine::Ref;
using engine::SceneObject;
using engine::Template;
using engine::Vector3;

// Every drawn setting a range, emitting over its short cycle as well as in a burst, and going
// away by its stop action once its last particle dies.
constexpr const char* EffectJson = R"({"type": "Template", "root": {"name": "Spark", "components": [
  {"type": "ParticleSystem",
   "main": {"duration": 0.3, "looping": false, "startLifetime": [0.2, 0.5], "startSpeed": [1, 3],
            "startSize": [0.1, 0.3], "simulationSpace": "World", "playOnAwake": true,
            "stopAction": "Destroy", "maxParticles": 50},
   "emission": {"rateOverTime": 40, "bursts": [{"time": 0, "count": 10}]},
   "shape": {"shapeType": "Sphere", "radius": 0.5}}]}})";

class EffectPoolTest : public FxTest {
protected:
    EffectPoolTest() : database(folder.Path()) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before Load reads it.
        std::ofstream(folder / "Spark.json") << EffectJson;
        std::ofstream(folder / "Other.json") << EffectJson;
        effect = database.Load<Template>("Spark.json");
    }
    // Fetched from the world at each use instead of being kept, so it also serves after a scene
    // change.
    EffectPool& Pool() { return engine::FxSystem::Of(*world).Effects(); }
    // Copies the particles out, because the span refers to the system's own storage, which changes
    // as frames are stepped. The object must have a ParticleSystem.
    static std::vector<Particle> ParticlesOf(const SceneObject& object) {
        const std::span<const Particle> live = object.GetComponent<ParticleSystem>()->Particles();
        return {live.begin(), live.end()};
    }

    // Declared before the database, whose constructor takes its path; members are destroyed in
    // reverse, so the folder also outlasts the database.
    testing_support::TemporaryDirectory folder;
    engine::AssetDatabase database;
    AssetRef<Template> effect;
};

const Vector3 Where{4.0f, 1.0f, -2.0f};
const engine::Quaternion Turned = engine::Math::AngleAxis(30.0f, engine::Math::Up());

TEST_F(EffectPoolTest, ACopyTakenFromThePoolPlaysLikeANewOne) {
    // What a new copy does over its first frames from one seed.
    engine::Random::Seed(5);
    SceneObject& fresh = engine::Instantiate(*world, *effect);
    // Placed before the first step. The system simulates in world space, so particles keep the
    // place where they were emitted.
    fresh.GetTransform().SetPosition(Where);
    fresh.GetTransform().SetRotation(Turned);
    // 8 frames are about 0.133 s, less than the shortest lifetime of 0.2 s, so nothing has died
    // yet. The burst gives 10 particles and the rate about 5 more, which is why more than 10 are
    // required below.
    StepFrames(8);
    const std::vector<Particle> expected = ParticlesOf(fresh);
    const float expectedTime = fresh.GetComponent<ParticleSystem>()->Time();
    ASSERT_GT(expected.size(), 10u);
    world->Destroy(fresh);
    StepFrames(1);

    // How the copy in the pool got there: reserved up front, or a first use ended by hand after
    // `played` frames, or by its stop action.
    struct Case {
        const char* name;
        bool reserved;
        int played;
        bool endedByHand;
    };
    // 5 frames fall inside the 0.3 s of emission. 60 frames outlast the longest possible play, 0.3
    // s of emission plus a 0.5 s lifetime, or 48 frames.
    for (const Case& test : {Case{"reserved up front", true, 0, false},
                             Case{"ended in the middle of its play", false, 5, true},
                             Case{"ended by its stop action", false, 60, false}}) {
        SCOPED_TRACE(test.name);
        SceneObject* finished = nullptr;
        if (test.reserved) {
            Pool().Reserve(effect, 1);
        } else {
            finished = &Pool().Spawn(effect, Vector3{-3.0f}, engine::Math::Identity());
            StepFrames(test.played);
            if (test.endedByHand) {
                Pool().Finish(*finished);
            }
        }
        ASSERT_EQ(Pool().IdleCount(effect), 1);
        if (finished != nullptr) {
            EXPECT_FALSE(finished->ActiveSelf()) << "a finished copy waits deactivated, not destroyed";
        }
        StepFrames(2);

        // Seeded again because the first use has drawn from the same generator; without this the
        // particles would differ even from a perfectly reset copy.
        engine::Random::Seed(5);
        SceneObject& reused = Pool().Spawn(effect, Where, Turned);
        EXPECT_EQ(Pool().IdleCount(effect), 0) << "the finished copy is taken, not a new one built";
        if (finished != nullptr) {
            EXPECT_EQ(&reused, finished);
        }
        StepFrames(8);
        EXPECT_TRUE(SameParticles(ParticlesOf(reused), expected)) << "nothing left over from its last use";
        EXPECT_FLOAT_EQ(reused.GetComponent<ParticleSystem>()->Time(), expectedTime);
        StepFrames(60);
        // The template's stop action is Destroy, yet for a pooled copy the object must survive and
        // become idle.
        EXPECT_TRUE(Ref<SceneObject>(&reused)) << "its stop action hands it back to the pool";
        EXPECT_EQ(Pool().IdleCount(effect), 1);
        // Empties the pool, so that the idle count of 1 in the next case comes from that case
        // alone.
        world->Destroy(reused);
        StepFrames(1);
    }
}

TEST_F(EffectPoolTest, TemplatesKeepTheirOwnCopiesAndObjectsNotSpawnedAreDestroyed) {
    // Same content as Spark.json in another file, so copies must be told apart by template and not
    // by what they contain.
    const AssetRef<Template> other = database.Load<Template>("Other.json");
    Pool().Reserve(other, 1);
    SceneObject& spark = Pool().Spawn(effect, Where, Turned);
    EXPECT_EQ(Pool().IdleCount(other), 1) << "a spawn of one template never takes another's copy";

    SceneObject& loose = world->CreateObject("Loose");
    const Ref<SceneObject> looseHandle(&loose);
    // This object did not come from the pool, so Finish destroys it instead of keeping it.
    Pool().Finish(loose);
    Pool().Finish(spark);
    Pool().Finish(spark);
    StepFrames(1);
    EXPECT_FALSE(looseHandle);
    EXPECT_EQ(Pool().IdleCount(effect), 1) << "finishing twice keeps one copy";
}

TEST_F(EffectPoolTest, APoolDoesNotOutliveItsScene) {
    // A source that builds nothing, so the next scene starts empty.
    world->SetSceneSource([](engine::World&, const std::string&) {});
    // Made here rather than loaded, so the test can let go of its own reference and see whether
    // the pool still holds one.
    auto bare = std::make_shared<Template>();
    bare->roots.push_back(engine::ObjectModel{.name = "Bare"});
    bare->objectCount = 1;
    const std::weak_ptr<Template> held = bare;
    Pool().Reserve(bare, 1);
    Pool().Reserve(effect, 2);
    // Takes one of the two reserved copies, so the scene change meets both an idle copy and one in
    // play.
    const Ref<SceneObject> spawned(&Pool().Spawn(effect, Where, Turned));

    world->LoadScene("Next");
    StepFrames(1);
    EXPECT_FALSE(spawned);
    EXPECT_EQ(Pool().IdleCount(effect), 0) << "the copies went with their scene";
    SceneObject& after = Pool().Spawn(effect, Where, Turned);
    EXPECT_TRUE(after.ActiveSelf());
    EXPECT_EQ(after.GetComponent<ParticleSystem>()->ParticleCount(), 0) << "a new copy, not yet stepped";

    // The template of copies that are gone is no longer held.
    bare.reset();
    EXPECT_TRUE(held.expired());
}

} // namespace
} // namespace fx_test
