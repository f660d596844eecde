/*
 * Checks when the haptic manager plays a feedback: as the stored "haptic" preference allows,
 * through its timed routines, and across the creation and destruction of the manager itself. The
 * fixture routes feedback to a recorder and opens the preferences in a temporary folder; a test
 * then asks the manager for a play, steps the simulated world and reads back what was recorded.
 * Device and preferences are reached through static calls, so they are set up before each test
 * body and the device is taken away afterwards.
 */
#include "game/services/HapticManager.h"

#include "engine/core/Preferences.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticDevice.h"
#include "tests/support/WorldFixture.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace {

constexpr float frame = 1.0f / 60.0f;

class HapticManagerTest : public testing_support::WorldFixture {
protected:
    // The device is handed over together with its ownership, and `recorder` is only a reference to
    // it, so it must not be read once the destructor has replaced the device.
    HapticManagerTest() : recorder(engine::Haptics::Use(std::make_unique<engine::RecordingHapticDevice>())) {
        engine::Preferences::Open(dir / "prefs.json");
    }
    ~HapticManagerTest() override { engine::Haptics::UseDevice(nullptr); }

    // Game times of the recorded plays in order, for tests that check the schedule and not the
    // kind.
    std::vector<double> PlayTimes() const {
        std::vector<double> times;
        for (const auto& played : recorder.Plays()) {
            times.push_back(played.gameSeconds);
        }
        return times;
    }
    testing_support::TemporaryDirectory dir;
    engine::RecordingHapticDevice& recorder;
};

TEST_F(HapticManagerTest, PlaysOnlyWhenThePreferenceIsAbsentOrOne) {
    const std::optional<int> stored[] = {std::nullopt, 1, 0, 2, -1};
    for (const std::optional<int>& value : stored) {
        recorder.Clear();
        // The key is removed before each case, so that neither the absent case nor a stored one
        // depends on what came before it.
        engine::Preferences::DeleteKey("haptic");
        if (value) {
            engine::Preferences::SetInt("haptic", *value);
        }
        HapticManager::Instance()->PlayHaptic(HapticType::MediumImpact);
        const bool expected = !value || *value == 1;
        // In a failure message 99 stands for the absent key, since no case stores that number.
        EXPECT_EQ(HapticManager::IsHapticEnabled(), expected) << value.value_or(99);
        // An assertion that stops the test, because the next check reads the first play and needs
        // it to exist.
        ASSERT_EQ(recorder.Plays().size(), expected ? 1u : 0u) << value.value_or(99);
        if (expected) {
            EXPECT_EQ(recorder.Plays()[0].kind, engine::HapticKind::MediumImpact);
        }
    }
}

// As a player's preferences file may hold it: only the integer 1 means on.
TEST_F(HapticManagerTest, AStoredValueOfAnyOtherKindMeansOff) {
    // The large integers catch a reader that cuts numbers to 32 bits: 4294967296 is 2^32 and would
    // become 0, while 4294967297 and -4294967295 would both become 1 and wrongly play.
    const std::pair<const char*, bool> stored[] = {
        {"1", true},           {"0.0", false},         {"1.0", false},   {"false", false},
        {"true", false},       {"\"0\"", false},       {"\"1\"", false}, {"4294967296", false},
        {"4294967297", false}, {"-4294967295", false}, {"null", false},  {"[1]", false},
        {"{}", false},
    };
    for (const auto& [json, expected] : stored) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Open reads it.
        std::ofstream(dir / "prefs.json", std::ios::trunc) << "{\"haptic\": " << json << "}";
        engine::Preferences::Open(dir / "prefs.json");
        recorder.Clear();
        HapticManager::Instance()->PlayHaptic(HapticType::Success);
        EXPECT_EQ(HapticManager::IsHapticEnabled(), expected) << json;
        EXPECT_EQ(recorder.Plays().size(), expected ? 1u : 0u) << json;
    }
}

TEST_F(HapticManagerTest, CountRoutinePlaysAtOnceThenEveryDelayAndEndsOneDelayAfterTheLast) {
    HapticManager* manager = HapticManager::Instance();
    manager->PlayCoroutineHaptic(HapticType::Success, 2, 1.0f);
    ASSERT_EQ(recorder.Plays().size(), 1u) << "the first play happens inside the call";
    EXPECT_EQ(recorder.Plays()[0].frame, 0);

    // The second play is due at 1 s and the routine's end at 2 s, so 1.5 s falls between the two.
    StepSeconds(1.5f);
    ASSERT_EQ(recorder.Plays().size(), 2u);
    EXPECT_NEAR(recorder.Plays()[1].gameSeconds, 1.0, 1e-6) << "on the frame at which 1 s has passed";
    EXPECT_EQ(recorder.Plays()[1].kind, engine::HapticKind::Success);
    EXPECT_EQ(world->GetScheduler().RoutineCount(*manager), 1) << "still waiting after the second play";

    // Brings the total to 2.05 s, just past the end of the delay that follows the second play.
    StepSeconds(0.55f);
    EXPECT_EQ(world->GetScheduler().RoutineCount(*manager), 0);
    EXPECT_EQ(recorder.Plays().size(), 2u);
}

TEST_F(HapticManagerTest, PreferenceChangeMidRoutineOnlyAffectsLaterPlays) {
    HapticManager::Instance()->PlayCoroutineHaptic(HapticType::LightImpact, 3, 1.0f);
    // Three plays are due at 0, 1 and 2 s. The preference is off from just after the first until
    // 1.5 s, so only the one at 1 s is dropped.
    engine::Preferences::SetInt("haptic", 0);
    StepSeconds(1.5f);
    engine::Preferences::SetInt("haptic", 1);
    StepSeconds(2.0f);

    const std::vector<double> times = PlayTimes();
    ASSERT_EQ(times.size(), 2u);
    EXPECT_DOUBLE_EQ(times[0], 0.0);
    EXPECT_NEAR(times[1], 2.0, 2 * frame) << "the skipped play kept the schedule";
}

TEST_F(HapticManagerTest, RoutinesThatPlayNothingOrOnce) {
    struct Case {
        const char* name;
        std::function<void(HapticManager&)> start;
        std::size_t plays;
    };
    // The type of the second argument picks the overload: an int is a number of plays, a float a
    // duration in seconds. With a delay of 1 s, a duration of 0.5 gives one play and 1.5 gives
    // two.
    const Case cases[] = {
        {"count 0", [](HapticManager& m) { m.PlayCoroutineHaptic(HapticType::Warning, 0, 1.0f); }, 0},
        {"count -2", [](HapticManager& m) { m.PlayCoroutineHaptic(HapticType::Warning, -2, 1.0f); }, 0},
        {"duration 0", [](HapticManager& m) { m.PlayCoroutineHaptic(HapticType::Warning, 0.0f, 1.0f); }, 0},
        {"duration 0.5, delay 1",
         [](HapticManager& m) { m.PlayCoroutineHaptic(HapticType::Warning, 0.5f, 1.0f); }, 1},
        {"duration 1.5, delay 1",
         [](HapticManager& m) { m.PlayCoroutineHaptic(HapticType::Warning, 1.5f, 1.0f); }, 2},
    };
    for (const Case& c : cases) {
        recorder.Clear();
        HapticManager& manager = *HapticManager::Instance();
        c.start(manager);
        // Long enough for each case to finish, so a routine still counted afterwards is one that
        // failed to end.
        StepSeconds(3.0f);
        EXPECT_EQ(recorder.Plays().size(), c.plays) << c.name;
        EXPECT_EQ(world->GetScheduler().RoutineCount(manager), 0) << c.name;
    }
}

TEST_F(HapticManagerTest, RoutinesEndWithTheManagerButTheEndlessOneRunsWhereverItWasStarted) {
    HapticManager* manager = HapticManager::Instance();
    manager->PlayCoroutineHaptic(HapticType::Selection, 10, 0.5f);
    auto& holder = world->CreateObject("Holder").AddComponent<engine::Behaviour>();
    // The overload without a count only returns the routine; the caller starts it, so it belongs
    // to `holder` and not to the manager.
    holder.StartRoutine(manager->PlayCoroutineHaptic(HapticType::HeavyImpact, 0.5f), "endless");
    world->Destroy(manager->GetSceneObject());
    // In 1.2 s the endless routine plays at 0, 0.5 and 1.0 s. The counted one played once at its
    // start and lost its manager before the next play at 0.5 s.
    StepSeconds(1.2f);

    std::size_t selections = 0;
    std::size_t heavy = 0;
    for (const auto& played : recorder.Plays()) {
        (played.kind == engine::HapticKind::Selection ? selections : heavy) += 1;
    }
    EXPECT_EQ(selections, 1u);
    EXPECT_EQ(heavy, 3u);
    holder.StopRoutine("endless");
    StepSeconds(1.0f);
    // Still the one selection and three heavy plays from before the stop.
    EXPECT_EQ(recorder.Plays().size(), 4u);
}

TEST_F(HapticManagerTest, InstanceCreatesExactlyOneManagerObject) {
    HapticManager* first = HapticManager::Instance();
    EXPECT_EQ(HapticManager::Instance(), first);
    ASSERT_EQ(world->FindObjectsOfType<HapticManager>().size(), 1u);
    EXPECT_EQ(first->GetSceneObject().Name(), "HapticManager");
    EXPECT_EQ(world->Find("HapticManager"), &first->GetSceneObject());
}

TEST_F(HapticManagerTest, FirstOfTwoManagersWinsAndTheSecondRemovesItsObject) {
    auto& first = world->CreateObject("First").AddComponent<HapticManager>();
    // Held by a Ref and not a plain pointer, because the object is expected to disappear and the
    // Ref then tests false.
    engine::Ref<engine::SceneObject> second = &world->CreateObject("Second");
    second->AddComponent<HapticManager>();
    StepFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(HapticManager::Instance(), &first);
}

TEST_F(HapticManagerTest, ADestroyedManagerIsReplacedOnNextUse) {
    HapticManager* first = HapticManager::Instance();
    world->Destroy(first->GetSceneObject());
    StepFrames(1);
    // The new manager is not compared with `first`, whose object is gone: a new one could be given
    // the same address.
    HapticManager* next = HapticManager::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(world->FindObjectsOfType<HapticManager>().size(), 1u);
}

} // namespace
