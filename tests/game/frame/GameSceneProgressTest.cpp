/*
 * Boots the game over a missing, a readable and an unreadable progress file and checks the level
 * number, the file left behind and any copy kept aside. The data directory is set in the
 * constructor, before a boot opens the store.
 */
#include "engine/core/DataDirectory.h"
#include "game/frame/ControllerHub.h"
#include "game/frame/DataManager.h"
#include "tests/game/services/ServicesFixture.h"

#include <fstream>
#include <gmock/gmock.h>
#include <optional>
#include <sstream>

namespace {

// Compared with the whole file, so key order and spacing count.
constexpr const char* FreshRecord = R"({"currentLevelIndex":0,"currentLevelNo":1,"levelIndicesToRepeat":[]})";

// The shipped boot and game scenes opening the progress store in the data directory.
class GameSceneProgressTest : public testing_support::ServicesFixture {
protected:
    GameSceneProgressTest() { EXPECT_TRUE(engine::DataDirectory::Use(dir.Path())); }

    std::string Read(const std::string& name) const {
        std::ifstream stream(dir / name, std::ios::binary);
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    }
    // Replaces the previous world, so each case opens the store anew. The scenes must be served
    // before one is loaded.
    void Boot() {
        world = std::make_unique<engine::World>(GameModules());
        ResetSdks();
        database.ServeScenes(*world);
        world->LoadSceneNow("Boot");
        StepFrames(5);
    }
};

// No value in before means no file at the start; no value in keptAside means no .corrupt file may
// appear.
struct BootCase {
    std::optional<std::string> before;
    int levelNo;
    std::string after;
    std::optional<std::string> keptAside;
};

TEST_F(GameSceneProgressTest, FiveFramesFromBootOpenTheStoreFromTheDataDirectory) {
    // The short record must stay byte for byte as it was, without its absent keys being filled in.
    const std::vector<BootCase> cases{
        {std::nullopt, 1, FreshRecord, std::nullopt},
        {R"({"currentLevelNo":7})", 7, R"({"currentLevelNo":7})", std::nullopt},
        {"\x01garbage", 1, FreshRecord, "\x01garbage"},
    };
    for (const BootCase& c : cases) {
        std::filesystem::remove(dir / "level.dat");
        std::filesystem::remove(dir / "level.dat.corrupt");
        if (c.before) {
            // The temporary stream closes at the end of this statement, so the bytes are written
            // before the boot reads them.
            std::ofstream(dir / "level.dat", std::ios::binary) << *c.before;
        }
        log.Clear();
        Boot();
        const std::string label = c.before.value_or("no file");
        ASSERT_NE(ControllerHub::Instance(), nullptr) << label;
        EXPECT_EQ(ControllerHub::Instance()->Get<DataManager>().levelSaveManager.CurrentLevelNo(), c.levelNo)
            << label;
        EXPECT_EQ(Read("level.dat"), c.after) << label;
        EXPECT_EQ(std::filesystem::exists(dir / "level.dat.corrupt"), c.keptAside.has_value()) << label;
        if (c.keptAside) {
            EXPECT_EQ(Read("level.dat.corrupt"), *c.keptAside);
            EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "level.dat"), 1);
        }
    }
}

} // namespace
