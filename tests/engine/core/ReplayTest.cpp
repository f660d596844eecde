/*
 * Runs a seeded simulation more than once and compares hashes of where its objects went, so a
 * change in the order of updates, routines or delayed calls shows as a different number. The
 * wanderers draw from one shared generator, and a single draw taken out of turn shifts those after
 * it. Replay seeds that generator, builds and steps its own world, and folds the positions as it
 * goes.
 */
#include "engine/core/Random.h"
#include "engine/core/TypeBuilder.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

// Wanders, spawns and destroys on random draws, through routines and delayed
// calls: everything whose order a frame must keep for a replay to match.
class Wanderer : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<Wanderer, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<Wanderer>& type) { type.Method("Split", &Wanderer::Split); }

    void Start() override {
        StartRoutine(Hop());
        engine::Invoke(this, "Split", engine::Random::Range(0.05f, 0.5f));
    }
    void Update() override {
        // Elements in braces are evaluated left to right, so x is drawn before z with every
        // compiler; plain function arguments would promise no such order.
        GetTransform().Translate(
            {engine::Random::Range(-1.0f, 1.0f), 0.0f, engine::Random::Range(-1.0f, 1.0f)});
        if (engine::Random::Range(0, 40) == 0) {
            GetWorld().Destroy(GetSceneObject());
        }
    }
    void Split() {
        if (engine::Random::Range(0, 3) != 0) {
            engine::SceneObject& child = GetWorld().CreateObject("child");
            child.GetTransform().SetPosition(GetTransform().Position());
            child.AddComponent<Wanderer>();
        }
    }
    engine::Routine Hop() {
        while (true) {
            co_await engine::WaitForSeconds{engine::Random::Range(0.0f, 0.2f)};
            GetTransform().Translate({0.0f, engine::Random::Range(0.0f, 0.1f), 0.0f});
        }
    }
};

// Plays 300 frames from `seed` and folds every live wanderer's position into a hash.
std::uint64_t Replay(std::uint32_t seed) {
    engine::Random::Seed(seed);
    engine::World world;
    for (int i = 0; i < 20; ++i) {
        world.CreateObject("root").AddComponent<Wanderer>();
    }
    std::uint64_t hash = 1469598103934665603ull;
    for (int frame = 0; frame < 300; ++frame) {
        world.Step(1.0f / 60.0f);
        // Hashing after each frame, not just at the end, also catches runs that part and meet
        // again.
        for (Wanderer* wanderer : world.FindObjectsOfType<Wanderer>()) {
            const engine::Vector3 position = wanderer->GetTransform().Position();
            for (float component : {position.x, position.y, position.z}) {
                // Xor followed by multiply makes the result depend on the order of the values, so
                // the order of the found objects counts too.
                hash = (hash ^ std::hash<float>{}(component)) * 1099511628211ull;
            }
        }
    }
    return hash;
}

class ReplayTest : public testing_support::WorldFixture {
protected:
    ReplayTest() { engine::RegisterType<Wanderer>("ReplayTest.Wanderer"); }
};

TEST_F(ReplayTest, TheSameSeedReplaysTheSameRun) {
    // Replay makes a world of its own, so the fixture's goes first.
    world.reset();
    const std::uint64_t first = Replay(42);
    EXPECT_EQ(Replay(42), first);
    EXPECT_NE(Replay(43), first) << "the hash must depend on the run";
}

} // namespace
