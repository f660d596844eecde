/*
 * Checks that GameAnalyticsSdk initialises once, journals repeated attempts as refused, and hooks
 * up registered impression sources during initialisation. A source is a function that receives a
 * callback; calling that callback later journals an impression under the source's name.
 */
#include "engine/sdk/GameAnalyticsSdk.h"

#include "tests/engine/sdk/SdkFixture.h"

namespace engine::sdk {
namespace {

class GameAnalyticsSdkTest : public testing_support::SdkFixture {};

TEST_F(GameAnalyticsSdkTest, InitialisesOnceAndSaysWhetherItsComponentIsThere) {
    GameAnalyticsSdk::Initialize();
    // Added between the two calls, so the first line reports no component and the second reports
    // one, although the second call is refused.
    world->CreateObject("GameAnalytics").AddComponent<GameAnalyticsSdk>();
    GameAnalyticsSdk::Initialize();

    const std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["values"]["component"], false);
    EXPECT_FALSE(lines[0]["values"].contains("refused"));
    EXPECT_EQ(lines[1]["values"]["component"], true);
    EXPECT_EQ(lines[1]["values"]["refused"], "already initialised");
    EXPECT_TRUE(GameAnalyticsSdk::IsInitialized());
}

TEST_F(GameAnalyticsSdkTest, SubscribesToImpressionSourcesWhenInitialised) {
    GameAnalyticsSdk::ImpressionCallback subscribed;
    GameAnalyticsSdk::AddImpressionSource("TestNetwork", [&](GameAnalyticsSdk::ImpressionCallback callback) {
        subscribed = std::move(callback);
    });
    GameAnalyticsSdk::Initialize();
    // Registering alone is not enough: Initialize has to run the source's function, which hands
    // over the callback used next.
    ASSERT_TRUE(subscribed);
    subscribed(R"({"revenue": 0.01})");

    const std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // Looks for the name within the list instead of comparing the list, so other registered
    // sources do no harm.
    EXPECT_NE(std::ranges::find(lines[0]["values"]["impressionSources"], "TestNetwork"),
              lines[0]["values"]["impressionSources"].end());
    EXPECT_EQ(lines[1]["operation"], "Impression");
    EXPECT_EQ(lines[1]["values"]["source"], "TestNetwork");
    // Leave no subscriber that points into this test behind.
    GameAnalyticsSdk::AddImpressionSource("TestNetwork", [](GameAnalyticsSdk::ImpressionCallback) {});
}

} // namespace
} // namespace engine::sdk
