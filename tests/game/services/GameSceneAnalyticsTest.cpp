/*
 * Plays the boot scene headless for ten frames and checks which analytics services start, in what
 * order and with what values. The designer's token is read from, or replaced in, the scene model
 * before the world loads it, because it decides whether attribution starts. Operations and Lines
 * give the recorded calls in matching order, and the data directory is then searched to confirm
 * that the token was written to no file.
 */
#include "engine/core/Log.h"
#include "engine/assets/FieldJson.h"
#include "engine/core/Preferences.h"
#include "engine/core/TypeBuilder.h"
#include "engine/sdk/AttributionSdk.h"
#include "game/services/AnalyticsImporter.h"
#include "tests/game/services/ServicesFixture.h"

#include <fstream>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
namespace fs = std::filesystem;

// The game as the app plays it headless: the boot scene, which loads "Game
// Scene", with the log, preferences and journal in one data directory.
class GameSceneAnalyticsTest : public testing_support::ServicesFixture {
protected:
    GameSceneAnalyticsTest() {
        engine::Log::OpenFile(dir / "log.txt");
        engine::Preferences::Open(dir / "prefs.json");
    }
    // Runs before the base fixture's destructor, so the log is closed while the inherited data
    // directory still exists.
    ~GameSceneAnalyticsTest() override { engine::Log::CloseFile(); }

    // The designer's token as the shipped scene holds it.
    std::string SceneToken() {
        // Looks only at components on the scene's root objects, not on their children.
        for (const engine::ObjectModel& root : database.LoadScene("Game Scene")->roots) {
            for (const engine::ComponentModel& component : root.components) {
                if (auto* importer = dynamic_cast<AnalyticsImporter*>(component.prototype.get())) {
                    // Reads the field by its serialized name, so renaming it in the importer
                    // breaks this lookup.
                    return engine::WriteFields(*component.type, engine::Instance{importer})["_androidToken"];
                }
            }
        }
        // With no importer among the roots the result is empty, which the caller's assertion
        // reports.
        return {};
    }
    void SetSceneToken(const std::string& token) {
        for (const engine::ObjectModel& root : database.LoadScene("Game Scene")->roots) {
            for (const engine::ComponentModel& component : root.components) {
                if (dynamic_cast<AnalyticsImporter*>(component.prototype.get()) != nullptr) {
                    // Edits the prototype in the loaded scene model, so it must run before the
                    // world loads the scene, and it relies on that load seeing the same model.
                    SetField(*component.prototype, "_androidToken", token);
                }
            }
        }
    }
    // Every file under the data directory that holds `text`.
    std::vector<std::string> FilesContaining(const std::string& text) const {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir.Path())) {
            // Binary mode keeps the bytes as they are on disk, and reading the file whole finds
            // text that a line-by-line search could split.
            std::ifstream stream(entry.path(), std::ios::binary);
            const std::string contents{std::istreambuf_iterator<char>(stream),
                                       std::istreambuf_iterator<char>()};
            if (contents.find(text) != std::string::npos) {
                found.push_back(entry.path().filename().string());
            }
        }
        return found;
    }
};

TEST_F(GameSceneAnalyticsTest, TenHeadlessFramesStartTheServicesAndLeakNoToken) {
    const std::string token = SceneToken();
    // An empty string is found in any contents, so the search at the end would mean nothing
    // without a real token.
    ASSERT_FALSE(token.empty()) << "the shipped scene carries a placeholder token";

    world->LoadSceneNow("Boot");
    StepFrames(10);

    // The level cycle reports the first level while the hub starts up, at
    // the scene's creation; the SDKs start later, before their first frame.
    EXPECT_THAT(Operations(), ElementsAre("social.LogAppEvent", "attribution.Start", "social.Init",
                                          "social.ActivateApp", "gameAnalytics.Initialize"));
    // Lines follow the order of the operations above: 0 is the level event, 1 the attribution
    // start and 4 the gameAnalytics call.
    EXPECT_EQ(Lines()[0]["values"]["eventName"], "Level Started");
    const engine::Json start = Lines()[1]["values"];
    EXPECT_EQ(start["environment"], "production");
    EXPECT_EQ(start["logLevel"], "info");
    EXPECT_EQ(start["sendInBackground"], true);
    EXPECT_EQ(Lines()[4]["values"]["component"], true);
    // Closed before the search, so that log text still held in a buffer is on disk to be found.
    engine::Log::CloseFile();
    EXPECT_TRUE(FilesContaining(token).empty()) << testing::PrintToString(FilesContaining(token));
}

TEST_F(GameSceneAnalyticsTest, EmptySceneTokenStartsTheOtherTwoOnly) {
    SetSceneToken("");
    world->LoadSceneNow("Boot");
    StepFrames(10);

    // The same sequence as with a token, less attribution.Start: skipping one service neither
    // stops nor reorders the others.
    EXPECT_THAT(Operations(), ElementsAre("social.LogAppEvent", "social.Init", "social.ActivateApp",
                                          "gameAnalytics.Initialize"));
    // The skipped service leaves no object in the world at all, not one that merely stays idle.
    EXPECT_EQ(world->Find("Adjust"), nullptr);
    EXPECT_NE(world->Find("FacebookInit"), nullptr);
}

} // namespace
