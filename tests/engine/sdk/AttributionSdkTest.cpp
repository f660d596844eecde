/*
 * Checks AttributionSdk through the journal lines that its Start calls leave behind. A start that
 * is turned down still writes a line, with the reason under "refused", so the tests can follow
 * each call in order. The app token may reach the journal only as a fingerprint. The
 * configuration's log level rule is tested by itself, without starting anything.
 */
#include "engine/sdk/AttributionSdk.h"

#include "engine/sdk/Fingerprint.h"
#include "tests/engine/sdk/SdkFixture.h"

#include <gmock/gmock.h>

namespace engine::sdk {
namespace {

using testing::HasSubstr;
using testing::Not;

class AttributionSdkTest : public testing_support::SdkFixture {};

TEST_F(AttributionSdkTest, StartJournalsTheSettingsWithTheTokenAsFingerprint) {
    const std::string token = "q4k1vbn2xz0c";
    AttributionConfig config(token, AttributionEnvironment::Production, true);
    config.SetLogLevel(AttributionLogLevel::Info);
    config.SetSendInBackground(true);
    AttributionSdk::Start(config);

    EXPECT_TRUE(AttributionSdk::IsStarted());
    const std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["sdk"], "attribution");
    EXPECT_EQ(lines[0]["operation"], "Start");
    // The whole object is compared, so a missing or an extra setting fails too. The third
    // constructor argument shows up as allowSuppressLogLevel.
    EXPECT_EQ(lines[0]["values"], (Json{{"appToken", Fingerprint(token)},
                                        {"environment", "production"},
                                        {"logLevel", "info"},
                                        {"allowSuppressLogLevel", true},
                                        {"sendInBackground", true}}));
    // Searches the raw file as well, since the token could otherwise slip into a field outside
    // "values".
    EXPECT_THAT(testing_support::JournalText(JournalFile()), Not(HasSubstr(token)));
}

TEST_F(AttributionSdkTest, RefusesASecondStartAndAMissingToken) {
    // A start refused for want of a token must not count as a start; otherwise "first" would be
    // refused as well. Only the third call meets an SDK that is already running.
    AttributionSdk::Start(AttributionConfig("", AttributionEnvironment::Sandbox, false));
    EXPECT_FALSE(AttributionSdk::IsStarted());
    AttributionSdk::Start(AttributionConfig("first", AttributionEnvironment::Sandbox, false));
    AttributionSdk::Start(AttributionConfig("second", AttributionEnvironment::Production, false));

    const std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["values"]["refused"], "no app token");
    EXPECT_FALSE(lines[1]["values"].contains("refused"));
    EXPECT_EQ(lines[2]["values"]["refused"], "already started");
}

TEST(AttributionConfigTest, SuppressNeedsToBeAllowed) {
    struct Case {
        bool allowSuppress;
        AttributionLogLevel requested;
        AttributionLogLevel expected;
    };
    const Case cases[] = {
        {true, AttributionLogLevel::Suppress, AttributionLogLevel::Suppress},
        {false, AttributionLogLevel::Suppress, AttributionLogLevel::Assert},
        {false, AttributionLogLevel::Verbose, AttributionLogLevel::Verbose},
    };
    for (const Case& c : cases) {
        AttributionConfig config("token", AttributionEnvironment::Production, c.allowSuppress);
        // Info is the level before anything is set, whether or not suppressing is allowed. When it
        // is not, a request for Suppress ends as Assert, while other levels such as Verbose pass
        // unchanged.
        EXPECT_EQ(config.LogLevel(), AttributionLogLevel::Info);
        config.SetLogLevel(c.requested);
        EXPECT_EQ(config.LogLevel(), c.expected)
            << AttributionLogLevelName(c.requested) << " " << c.allowSuppress;
    }
}

} // namespace
} // namespace engine::sdk
