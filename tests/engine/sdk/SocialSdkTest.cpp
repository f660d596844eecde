/*
 * Drives the static SocialSdk through initialisation, its own screen and app events, and compares
 * what the callbacks saw with the lines in the journal. No frame is run here, so each callback
 * must come within the call that causes it. The fixture resets the SDK around each test, because
 * its state is shared by the whole process.
 */
#include "engine/sdk/SocialSdk.h"

#include "engine/sdk/Fingerprint.h"
#include "tests/engine/sdk/SdkFixture.h"

#include <gmock/gmock.h>

namespace engine::sdk {
namespace {

class SocialSdkTest : public testing_support::SdkFixture {};

TEST_F(SocialSdkTest, InitialisationCompletesAtOnceOrFailsWhenAsked) {
    for (bool fails : {false, true}) {
        // Without this the second pass would meet an SDK that is already initialised.
        SocialSdk::Reset();
        SocialSdk::SetInitializationFails(fails);
        // Stays empty if the callback is not run, which fails the comparison below for either
        // value.
        std::optional<bool> seen;
        SocialSdk::Init([&] { seen = SocialSdk::IsInitialized(); }, nullptr);
        EXPECT_EQ(seen, !fails);
        EXPECT_EQ(Lines().back()["values"]["initialized"], !fails);
    }
}

TEST_F(SocialSdkTest, OwnScreenDrivesTheHideCallback) {
    std::vector<bool> shown;
    // No hide callback is registered yet, so this call must add nothing to shown.
    SocialSdk::OpenOwnScreen();
    SocialSdk::Init(
        nullptr, [&](bool isGameShown) { shown.push_back(isGameShown); }, std::string("auth-secret"));
    SocialSdk::OpenOwnScreen();
    SocialSdk::CloseOwnScreen();

    // The callback is told whether the game is visible: false on opening, true on closing.
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    EXPECT_EQ(Lines()[1]["values"]["authResponse"], Fingerprint("auth-secret"));
    // Searches the raw text, so the secret would be found in any field and not just in
    // authResponse.
    EXPECT_THAT(testing_support::JournalText(JournalFile()), testing::Not(testing::HasSubstr("auth-secret")));
}

TEST_F(SocialSdkTest, AppEventKeepsEachParameterItsKind) {
    SocialSdk::LogAppEvent("Level Started", std::nullopt,
                           {{"level", 4}, {"ratio", 0.5}, {"name", std::string("forest")}, {"won", true}});
    SocialSdk::LogAppEvent("Purchase", 2.5f, {});

    const std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    const Json& first = lines[0]["values"];
    EXPECT_EQ(first["eventName"], "Level Started");
    // A missing value is journalled as null, which keeps it apart from a sum of 0.
    EXPECT_TRUE(first["valueToSum"].is_null());
    EXPECT_TRUE(first["parameters"]["level"].is_number_integer());
    EXPECT_EQ(first["parameters"]["level"], 4);
    EXPECT_TRUE(first["parameters"]["ratio"].is_number_float());
    EXPECT_TRUE(first["parameters"]["name"].is_string());
    EXPECT_TRUE(first["parameters"]["won"].is_boolean());
    EXPECT_FALSE(first["initialized"].get<bool>());
    EXPECT_DOUBLE_EQ(lines[1]["values"]["valueToSum"].get<double>(), 2.5);
}

} // namespace
} // namespace engine::sdk
