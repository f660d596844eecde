/*
 * Checks delayed calls on a stepped world, running each test once for each of the two helper
 * classes so both keep the same behaviour. A test hands the counting task to a host behaviour,
 * steps game time past or short of the delay and reads how often the task ran.
 */
#include "engine/core/World.h"
#include "game/util/Extension.h"
#include "tests/support/ThrowingAsserts.h"
#include "tests/support/WorldFixture.h"

#include <functional>

namespace {

class Host : public engine::Behaviour {};

template <typename E> class SchedulingHelpersTest : public testing_support::WorldFixture {
protected:
    // The base class has already built the world when this initialiser runs.
    Host& host = world->CreateObject("Host").AddComponent<Host>();
    int calls = 0;
    typename E::Task count = [this] { ++calls; };
};
using Extensions = ::testing::Types<Extension, Tarvel::Utils::Extension>;
TYPED_TEST_SUITE(SchedulingHelpersTest, Extensions);

TYPED_TEST(SchedulingHelpersTest, RunCallsTheTaskOnceAfterItsDelay) {
    TypeParam::Run(this->host, 1.0f, this->count);
    EXPECT_EQ(this->calls, 0) << "Run returns at once";
    this->StepSeconds(0.95f);
    EXPECT_EQ(this->calls, 0);
    this->StepSeconds(0.1f);
    EXPECT_EQ(this->calls, 1);
    this->StepSeconds(2.0f);
    EXPECT_EQ(this->calls, 1);
}

TYPED_TEST(SchedulingHelpersTest, APausedGameHoldsTheCallBack) {
    TypeParam::Run(this->host, 1.0f, this->count);
    this->world->GetTime().SetTimeScale(0.0f);
    this->StepSeconds(3.0f);
    EXPECT_EQ(this->calls, 0);
    this->world->GetTime().SetTimeScale(1.0f);
    this->StepSeconds(1.05f);
    EXPECT_EQ(this->calls, 1);
}

TYPED_TEST(SchedulingHelpersTest, DestroyingOrDeactivatingTheObjectCancelsTheCall) {
    TypeParam::Run(this->host, 1.0f, this->count);
    // A second host lets one run cover both cases; they share the counter, so zero at the end
    // clears both.
    engine::SceneObject& other = this->world->CreateObject("Other");
    auto& second = other.AddComponent<Host>();
    TypeParam::Run(second, 1.0f, this->count);
    this->StepSeconds(0.5f);
    this->world->Destroy(this->host.GetSceneObject());
    other.SetActive(false);
    this->StepSeconds(1.0f);
    // Half a second of the delay was left, so a call that was merely suspended would run in the
    // second after this.
    other.SetActive(true);
    this->StepSeconds(1.0f);
    EXPECT_EQ(this->calls, 0);
}

TYPED_TEST(SchedulingHelpersTest, RunTaskWaitsUntilStartedAndAnAbsentTaskFailsWhenDue) {
    engine::Routine routine = TypeParam::RunTask(0.5f, this->count);
    this->StepSeconds(1.0f);
    EXPECT_EQ(this->calls, 0) << "a routine that was never started never runs";
    this->host.StartRoutine(std::move(routine));
    this->StepSeconds(0.6f);
    EXPECT_EQ(this->calls, 1);

#if defined(LODESTONE_ASSERTS)
    this->host.StartRoutine(TypeParam::RunTask(0.5f, typename TypeParam::Task{}));
    this->StepSeconds(0.3f);
    // Installed only now, 0.3 s into the 0.5 s delay, so the failure is expected from the step
    // that reaches the due time, not from creating or starting the routine.
    const testing_support::ThrowingAsserts throwing;
    EXPECT_THROW(this->StepSeconds(0.3f), testing_support::AssertFailure);
#endif
}

} // namespace
