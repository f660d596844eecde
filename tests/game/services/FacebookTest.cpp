/*
 * Exercises the social SDK start-up, its pause of game time and the level events sent through the
 * event handler. FacebookInit does its work while the component is being added, so a test that
 * wants failure must arrange it before PlaceInit. Results are read from the SDK journal, the log
 * and the world's clock.
 */
#include "game/services/FacebookEventHandler.h"
#include "game/services/FacebookEventHandlerTestUsage.h"
#include "game/services/FacebookInit.h"

#include "engine/sdk/SocialSdk.h"
#include "tests/game/services/ServicesFixture.h"

#include <gmock/gmock.h>

namespace {

using engine::sdk::SocialSdk;
using testing::ElementsAre;

constexpr const char* failureLine = "Failed to Initialize the Facebook SDK";

class FacebookTest : public testing_support::ServicesFixture {
protected:
    FacebookInit& PlaceInit() { return world->CreateObject("FacebookInit").AddComponent<FacebookInit>(); }
};

TEST_F(FacebookTest, FailedInitialisationIsLoggedOnceAndNotRetried) {
    // Has to precede PlaceInit, which would otherwise initialise successfully at once.
    SocialSdk::SetInitializationFails(true);
    PlaceInit();
    // Thirty frames give a retry time to show up as a second log line or a second social.Init.
    StepFrames(30);
    EXPECT_EQ(log.Count(failureLine), 1);
    EXPECT_THAT(Operations(), ElementsAre("social.Init"));

    // Events still go to the SDK, which decides what to do with them.
    FacebookEventHandler::Instance()->SendEvent("Level Started", {{"level", 1}});
    EXPECT_EQ(Operations().back(), "social.LogAppEvent");
}

TEST_F(FacebookTest, SuccessfulInitialisationActivatesTheAppWithoutLogging) {
    PlaceInit();
    EXPECT_EQ(log.Count(failureLine), 0);
    EXPECT_THAT(Operations(), ElementsAre("social.Init", "social.ActivateApp"));
}

TEST_F(FacebookTest, HideCallbackStopsAndRestartsGameTime) {
    PlaceInit();
    StepFrames(1);
    SocialSdk::OpenOwnScreen();
    EXPECT_EQ(world->GetTime().TimeScale(), 0.0f);
    // Now() is scaled game time, so at scale 0 ten more frames leave it exactly at hiddenAt, and
    // an exact comparison holds.
    const double hiddenAt = world->GetTime().Now();
    StepFrames(10);
    EXPECT_EQ(world->GetTime().Now(), hiddenAt);

    SocialSdk::CloseOwnScreen();
    EXPECT_EQ(world->GetTime().TimeScale(), 1.0f);
    StepFrames(10);
    EXPECT_GT(world->GetTime().Now(), hiddenAt);
}

TEST_F(FacebookTest, EveryLevelEventCarriesExactlyOneIntegerLevel) {
    auto& usage = world->CreateObject("Sample").AddComponent<FacebookEventHandlerTestUsage>();
    // Both cases must report this 3, which differs from the 1 used in the failure test.
    SetField(usage, "_currentLevelNo", 3);
    const engine::TypeInfo* type = engine::TypeRegistry::Global().Of(usage);

    struct Case {
        const char* method;
        const char* eventName;
    };
    const Case cases[] = {{"OnLevelLoad", "Level Started"}, {"OnLevelComplete", "Level Completed"}};
    for (const Case& c : cases) {
        // Called by name, the way an interface control's response list calls it.
        type->FindMethod(c.method)->call(engine::Instance{&usage}, {});
        const engine::Json values = Lines().back()["values"];
        EXPECT_EQ(values["eventName"], c.eventName);
        EXPECT_TRUE(values["valueToSum"].is_null()) << c.method;
        EXPECT_EQ(values["parameters"], (engine::Json{{"level", 3}})) << c.method;
        // Json compares numbers by value, so 3.0 would pass the line above; the type needs its own
        // check.
        EXPECT_TRUE(values["parameters"]["level"].is_number_integer()) << c.method;
    }
    EXPECT_EQ(FacebookEventHandler::Instance()->GetSceneObject().Name(), "FacebookEventHandler");
}

} // namespace
