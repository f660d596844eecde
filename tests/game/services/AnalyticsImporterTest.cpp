/*
 * Checks that one placed importer starts the attribution, social and game analytics services in a
 * fixed order, and under which conditions a service is skipped or reused. Each test fills the
 * component's private fields, steps one frame to let the importer run, then reads the SDK journal
 * and the world's objects. The fields therefore have to be set before StepFrames, because the
 * importer acts on them during that step.
 */
#include "game/services/AnalyticsImporter.h"

#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "game/services/FacebookInit.h"
#include "tests/game/services/ServicesFixture.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class AnalyticsImporterTest : public testing_support::ServicesFixture {
protected:
    // Writing the fields after AddComponent is early enough: adding the component starts nothing,
    // as the empty journal in the first test shows.
    AnalyticsImporter& PlaceImporter(const std::string& token) {
        auto& importer = world->CreateObject("AnalyticsImporter").AddComponent<AnalyticsImporter>();
        SetField(importer, "_androidToken", token);
        SetField(importer, "_iosToken", "ios-secret-token");
        SetField(importer, "gameAnalyticsPrefab", "templates/GameAnalytics.json");
        return importer;
    }
    // The live root object named `name` and whether it survives scene loads.
    bool Survives(const char* name) const {
        engine::SceneObject* object = world->Find(name);
        return object != nullptr && object->GetScene().Name() == "DontDestroyOnLoad";
    }
};

TEST_F(AnalyticsImporterTest, StartsTheThreeServicesInOrderBeforeItsFirstFrame) {
    const std::string token = "k7f3q9w2e1r8";
    PlaceImporter(token);
    EXPECT_TRUE(Lines().empty());
    StepFrames(1);

    EXPECT_THAT(Operations(), ElementsAre("attribution.Start", "social.Init", "social.ActivateApp",
                                          "gameAnalytics.Initialize"));
    // Journal entries line up with the operations above, so index 0 is attribution.Start and index
    // 3 is gameAnalytics.Initialize.
    const engine::Json start = Lines()[0]["values"];
    EXPECT_EQ(start["environment"], "production");
    EXPECT_EQ(start["logLevel"], "info");
    EXPECT_EQ(start["sendInBackground"], true);
    EXPECT_EQ(start["allowSuppressLogLevel"], true);
    EXPECT_EQ(Lines()[3]["values"]["component"], true);

    EXPECT_TRUE(Survives("Adjust"));
    EXPECT_NE(world->Find("Adjust")->GetComponent<engine::sdk::AttributionSdk>(), nullptr);
    EXPECT_TRUE(Survives("FacebookInit"));
    EXPECT_NE(world->Find("FacebookInit")->GetComponent<FacebookInit>(), nullptr);
    EXPECT_EQ(world->FindObjectsOfType<engine::sdk::GameAnalyticsSdk>().size(), 1u);

    const std::string text = testing_support::JournalText(JournalFile());
    EXPECT_THAT(text, Not(HasSubstr(token)));
    EXPECT_THAT(text, Not(HasSubstr("ios-secret-token")));
    // The token has to stay out of the log as well as the journal.
    for (const engine::LogLine& line : log.Lines()) {
        EXPECT_THAT(line.message, Not(HasSubstr(token)));
    }
}

TEST_F(AnalyticsImporterTest, EmptyTokenSkipsOnlyTheAttributionService) {
    PlaceImporter("");
    StepFrames(1);
    EXPECT_THAT(Operations(), ElementsAre("social.Init", "social.ActivateApp", "gameAnalytics.Initialize"));
    EXPECT_EQ(world->Find("Adjust"), nullptr);
    EXPECT_TRUE(Survives("FacebookInit"));
    EXPECT_FALSE(engine::sdk::AttributionSdk::IsStarted());
}

TEST_F(AnalyticsImporterTest, PresentGameAnalyticsComponentIsNotCopiedAgainButStillInitialised) {
    world->CreateObject("Existing").AddComponent<engine::sdk::GameAnalyticsSdk>();
    PlaceImporter("");
    StepFrames(1);
    EXPECT_EQ(world->FindObjectsOfType<engine::sdk::GameAnalyticsSdk>().size(), 1u);
    // A copy of the template would add a second component, so the one on "Existing" must be the
    // one that gets initialised.
    EXPECT_EQ(world->Find("GameAnalytics"), nullptr);
    EXPECT_EQ(Operations().back(), "gameAnalytics.Initialize");
}

TEST_F(AnalyticsImporterTest, SecondSocialStartOnlyReportsActivation) {
    AnalyticsImporter& importer = PlaceImporter("");
    StepFrames(1);
    // The first frame already initialised the SDK, so this direct call adds one social.ActivateApp
    // and no second social.Init.
    importer.InitFacebook();
    EXPECT_THAT(Operations(), ElementsAre("social.Init", "social.ActivateApp", "gameAnalytics.Initialize",
                                          "social.ActivateApp"));
}

} // namespace
