/*
 * Checks that a table of modules decides which systems a world gets, the order they run in and
 * which classes become registered. Probe systems write to a shared journal when they are made and
 * when a frame begins, so a test clears it, builds or steps a world and compares the entries in
 * order. The registration counter is process-wide too, but is never reset, since registering is
 * meant to happen once per process.
 */
#include "engine/core/Input.h"
#include "engine/core/Module.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeBuilder.h"
#include "tests/support/ThrowingAsserts.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// Both probe instantiations write here, so their relative order shows. Other tests' worlds add
// entries too, hence the clearing before use.
std::vector<std::string> journal;

// Notes when it is made and when it begins a frame, under the name of its slot.
template <engine::SystemSlot Slot> class SlotProbe : public engine::WorldSystem {
public:
    static constexpr const char* name = Slot == engine::SystemSlot::Physics ? "physics" : "render";
    explicit SlotProbe(engine::World&) { journal.push_back(std::string("made ") + name); }
    void BeginFrame() override { journal.push_back(std::string("frame ") + name); }
};

class Registered : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<Registered, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<Registered>&) {}
};
int registrations = 0;
void RegisterProbeTypes() {
    ++registrations;
    engine::RegisterType<Registered>("ModuleTableTest.Registered");
}

engine::Module RenderProbes() {
    return {"render probes",
            &RegisterProbeTypes,
            {engine::Provide<SlotProbe<engine::SystemSlot::Render>>(engine::SystemSlot::Render)}};
}
// The null pointer marks a module that has no classes to register.
engine::Module PhysicsProbes() {
    return {"physics probes",
            nullptr,
            {engine::Provide<SlotProbe<engine::SystemSlot::Physics>>(engine::SystemSlot::Physics)}};
}

using ModuleTableTest = testing_support::WorldFixture;

TEST_F(ModuleTableTest, SystemsAreMadeWithTheWorldAndRunInSlotOrderWhateverTheTableOrder) {
    journal.clear();
    // The table names render first, yet physics must come first both here and in the step below.
    engine::World probed(engine::ModuleTable{RenderProbes(), PhysicsProbes()});
    EXPECT_THAT(journal, ElementsAre("made physics", "made render"));
    EXPECT_NE(probed.FindSystem<engine::Input>(), nullptr) << "the core module's own";
    journal.clear();
    probed.Step(0.02f);
    EXPECT_THAT(journal, ElementsAre("frame physics", "frame render"));
    EXPECT_EQ(world->FindSystem<SlotProbe<engine::SystemSlot::Render>>(), nullptr)
        << "only the worlds of a table holding the module";
}

// Each pass offers the same module twice in one table, makes a world and then asks for
// registration again.
TEST_F(ModuleTableTest, AModuleRegistersItsClassesOncePerProcess) {
    const int before = registrations;
    for (int i = 0; i < 3; ++i) {
        const engine::ModuleTable table{RenderProbes(), RenderProbes()};
        engine::World probed(table);
        table.RegisterTypes();
    }
    // Run alone, the counter goes from 0 to 1; after a test that already made such a world it
    // stays at 1, a difference of 0.
    EXPECT_LE(registrations - before, 1);
    EXPECT_EQ(registrations, 1) << "whichever test made the first world of this module";
    EXPECT_NE(engine::TypeRegistry::Global().Find("ModuleTableTest.Registered"), nullptr);
}

#if defined(LODESTONE_ASSERTS)
// Clashes with PhysicsProbes by slot alone, as the system type it provides is a different one.
engine::Module OtherPhysics() {
    return {"other physics",
            nullptr,
            {engine::Provide<SlotProbe<engine::SystemSlot::Render>>(engine::SystemSlot::Physics)}};
}

TEST_F(ModuleTableTest, TwoModulesInOneSlotAndASystemNoModuleProvidesAreRefused) {
    {
        const testing_support::ThrowingAsserts throwing;
        EXPECT_THROW(engine::ModuleTable({PhysicsProbes(), OtherPhysics()}), testing_support::AssertFailure);
        EXPECT_THROW(world->System<SlotProbe<engine::SystemSlot::Physics>>(), testing_support::AssertFailure);
    }
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "add its module"), 1);
}
#endif

} // namespace
