/*
 * Tests how the next level is chosen and how progress is kept in level.dat, without placing
 * anything in the world. A test starts a controller on two lists, authored levels and repeat
 * levels, then alternates Choose, which names the current level, with NextLevel, which stands for
 * a win and saves. Level numbers up to the length of the authored list are played from that list;
 * higher ones come from shuffled passes over the repeat list. A scripted random source fixes the
 * shuffles, and Restart begins a new run on the same file.
 */
#include "engine/core/DataDirectory.h"
#include "engine/json/Json.h"
#include "engine/core/SetupError.h"
#include "game/GameModules.h"
#include "game/frame/BaseLevelController.h"
#include "game/frame/ControllerHub.h"
#include "game/frame/DataManager.h"
#include "tests/game/util/ScriptedRandom.h"
#include "tests/support/WorldFixture.h"

#include <fstream>
#include <gmock/gmock.h>
#include <sstream>

using testing::ElementsAre;
using testing::HasSubstr;
using Draw = std::pair<int, int>;
using Levels = std::vector<engine::AssetRef<LevelContent>>;

namespace {

// The level cycle on its own: chooses and advances, places nothing.
class TestLevelController : public BaseLevelController {
public:
    // Sets the base class's lists directly. It has to run before the hub starts the controller,
    // because the lists are checked then.
    void SetLevels(Levels authored, Levels repeat) {
        allLevels = std::move(authored);
        levelsToRepeatAfterCompletion = std::move(repeat);
    }
    // The name of the level LoadLevel() chooses.
    std::string Choose() {
        // LoadLevel sets currentLevelContent, whose asset path is the bare name that Make gave it.
        LoadLevel();
        return currentLevelContent->AssetPath();
    }
};

class LevelCycleTest : public testing_support::WorldFixture {
protected:
    LevelCycleTest() : WorldFixture(GameModules()) {
        EXPECT_TRUE(engine::DataDirectory::Use(directory.Path()));
    }

    // Builds levels in memory with just a path set. That is enough here, since no level is placed.
    static Levels Make(std::initializer_list<const char*> names) {
        Levels levels;
        for (const char* name : names) {
            levels.push_back(std::make_shared<LevelContent>());
            levels.back()->SetAssetPath(name);
        }
        return levels;
    }

    // A game scene with the progress store and the level controller, initialised by its hub.
    TestLevelController& Start(const Levels& authored, const Levels& repeat) {
        world->CreateObject("DataManager").AddComponent<DataManager>().priority = 0;
        // The tests look for this object name in warnings and set-up errors.
        TestLevelController& controller = world->CreateObject("Levels").AddComponent<TestLevelController>();
        controller.priority = 1;
        controller.SetLevels(authored, repeat);
        engine::SceneObject& hubObject = world->CreateObject("ControllerHub");
        // The scope stays open until the function returns, so it covers both adding the hub and
        // giving it its event.
        engine::World::ConstructionScope scope(*world);
        hubObject.AddComponent<ControllerHub>().SetControllersInitializedEvent(std::make_shared<GameEvent>());
        return controller;
    }
    // Ends the run and starts a new one on the same data directory.
    TestLevelController& Restart(const Levels& authored, const Levels& repeat) {
        // The old world goes first, so the new run can learn of earlier progress only from the
        // file. A controller reference returned by an earlier Start is dangling from here on.
        world.reset();
        world = std::make_unique<engine::World>(GameModules());
        return Start(authored, repeat);
    }

    // Gives an empty string when the file does not exist.
    std::string File() const {
        std::ifstream stream(directory / "level.dat", std::ios::binary);
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a controller starts.
    void WriteFile(const std::string& text) const { std::ofstream(directory / "level.dat") << text; }

    testing_support::TemporaryDirectory directory;
    const Levels authored = Make({"A", "B", "C"});
};

TEST_F(LevelCycleTest, AuthoredLevelsPlayInOrderThenEachPassPlaysEveryRepeatLevelOnce) {
    // Two repeat levels need one draw for a pass: 1 puts R1 first, 0 leaves R0 first.
    testing_support::ScriptedRandom random({1, 0});
    TestLevelController& levels = Start(authored, Make({"R0", "R1"}));
    std::vector<std::string> played{levels.Choose()};
    std::vector<std::size_t> drawsAfterWin;
    // Wins 1 and 2 lead to B and C. Win 3 draws 1 and starts the pass R1, R0, which win 4 uses up.
    // Win 5 draws 0 and starts the pass R0, R1, which win 6 uses up.
    for (int win = 1; win <= 6; ++win) {
        levels.NextLevel();
        drawsAfterWin.push_back(random.Draws().size());
        played.push_back(levels.Choose());
        if (win == 3) {
            // Level 4 is the first after the three authored ones, so index 1 now refers to the
            // repeat list, and [0] is what is left of the pass.
            EXPECT_EQ(File(), R"({"currentLevelIndex":1,"currentLevelNo":4,"levelIndicesToRepeat":[0]})");
        }
    }
    EXPECT_THAT(played, ElementsAre("A", "B", "C", "R1", "R0", "R0", "R1"))
        << "a new pass may begin with the level the last one ended with";
    EXPECT_THAT(drawsAfterWin, ElementsAre(0, 0, 1, 1, 2, 2)) << "a pass is shuffled only once it is used up";
    // The bounds are 0 and 2 for a choice between two levels, so the upper bound is exclusive.
    EXPECT_THAT(random.Draws(), ElementsAre(Draw{0, 2}, Draw{0, 2}));
    EXPECT_EQ(File(), R"({"currentLevelIndex":1,"currentLevelNo":7,"levelIndicesToRepeat":[]})");
}

TEST_F(LevelCycleTest, APassUnderWaySurvivesARestartWithoutANewShuffle) {
    const Levels repeat = Make({"R0", "R1", "R2"});
    // Read as swaps on 0, 1, 2, the first draw exchanges places 0 and 2 and gives 2, 1, 0; the
    // second exchanges places 1 and 2 and gives 2, 0, 1. The pass is R2, R0, R1.
    testing_support::ScriptedRandom random({2, 2});
    TestLevelController& first = Start(Make({"A"}), repeat);
    first.NextLevel();
    EXPECT_EQ(first.Choose(), "R2");

    random.ClearDraws();
    TestLevelController& second = Restart(Make({"A"}), repeat);
    EXPECT_EQ(second.Choose(), "R2");
    std::vector<std::string> rest;
    // Two wins finish the saved pass. A third would need a new shuffle and break the check on the
    // draws.
    for (int win = 0; win < 2; ++win) {
        second.NextLevel();
        rest.push_back(second.Choose());
    }
    EXPECT_THAT(rest, ElementsAre("R0", "R1"));
    EXPECT_TRUE(random.Draws().empty()) << "the saved pass is finished before another is shuffled";
}

TEST_F(LevelCycleTest, WithoutAuthoredLevelsTheFirstLevelIsTheFirstRepeatLevel) {
    testing_support::ScriptedRandom random({1, 2});
    TestLevelController& levels = Start({}, Make({"R0", "R1", "R2"}));
    // With nothing authored, index 0 of a new game refers to the repeat list, and no shuffle is
    // needed before the first win.
    EXPECT_EQ(levels.Choose(), "R0");
    EXPECT_TRUE(random.Draws().empty());
    // The first pass covers the whole list, so R0 is due again. Draws 1 and 2 give the order 1, 2,
    // 0, of which 1 is played now and 2, 0 are saved.
    levels.NextLevel();
    EXPECT_EQ(levels.Choose(), "R1");
    EXPECT_EQ(File(), R"({"currentLevelIndex":1,"currentLevelNo":2,"levelIndicesToRepeat":[2,0]})");
}

TEST_F(LevelCycleTest, ChoosingTwiceWithoutAdvancingGivesTheSameLevelAndSavesNothing) {
    // Number 5 is past the three authored levels, so index 1 means R1.
    const std::string record = R"({"currentLevelIndex":1,"currentLevelNo":5,"levelIndicesToRepeat":[0]})";
    WriteFile(record);
    TestLevelController& levels = Start(authored, Make({"R0", "R1"}));
    EXPECT_EQ(levels.Choose(), "R1");
    EXPECT_EQ(levels.Choose(), "R1");
    EXPECT_EQ(File(), record);
}

// A saved record that does not fit the lists, with the level it must lead to, the level after one
// win, and a text the warning must contain.
struct StaleCase {
    std::string record;
    std::string firstChoice;
    std::string afterWin;
    std::string warning;
};

TEST_F(LevelCycleTest, AStoredIndexTheListsNoLongerHaveIsRepairedWithAWarning) {
    // In the first record number 2 lies within the three authored levels, so the index becomes 2 -
    // 1 = 1, level B. In the second, number 9 belongs to the repeat passes and index 5 is out of
    // range, so R0 is played; of the saved 4 and 1 only 1 fits, which gives R1 after the win.
    const std::vector<StaleCase> cases{
        {R"({"currentLevelIndex":7,"currentLevelNo":2})", "B", "C", "allLevels (3 levels)"},
        {R"({"currentLevelIndex":5,"currentLevelNo":9,"levelIndicesToRepeat":[4,1]})", "R0", "R1",
         "levelsToRepeatAfterCompletion (2 levels)"},
    };
    for (const StaleCase& c : cases) {
        WriteFile(c.record);
        TestLevelController& levels = Restart(authored, Make({"R0", "R1"}));
        // Cleared after the start, so only warnings from the choices count. One warning for two
        // choices shows that the repair is kept.
        log.Clear();
        EXPECT_EQ(levels.Choose(), c.firstChoice) << c.record;
        EXPECT_EQ(levels.Choose(), c.firstChoice) << c.record;
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, c.warning), 1) << c.record;
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "Levels"), 1) << "names the controller";
        levels.NextLevel();
        EXPECT_EQ(levels.Choose(), c.afterWin) << c.record;
    }
}

TEST_F(LevelCycleTest, ARecordFromTheRepeatPassesOfAShorterCampaignGoesOnAtItsLevelNumber) {
    // Saved at level 3 by a campaign of one authored level and three repeat levels, in the pass
    // 2, 0, 1: its index names a repeat level, one of the pass is still to come.
    WriteFile(R"({"currentLevelIndex":0,"currentLevelNo":3,"levelIndicesToRepeat":[1]})");
    testing_support::ScriptedRandom random({1, 1});
    TestLevelController& levels = Start(Make({"A", "B", "C", "D"}), Make({"R0", "R1", "R2"}));
    // Index 0 exists in both lists, so a range check alone would accept it. Number 3 lies within
    // the four authored levels and calls for index 3 - 1 = 2.
    EXPECT_EQ(levels.Choose(), "C") << "level 3 of the longer campaign, not the record's index";
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "allLevels (4 levels); playing allLevels[2]"), 1);
    levels.NextLevel();
    EXPECT_EQ(File(), R"({"currentLevelIndex":3,"currentLevelNo":4,"levelIndicesToRepeat":[]})")
        << "the old pass is dropped";
    EXPECT_EQ(levels.Choose(), "D");
    // Level 5 is the first past the four authored ones. A pass of three levels takes two draws,
    // and once its first level is taken two indices are left in the file.
    levels.NextLevel();
    EXPECT_EQ(random.Draws().size(), 2U) << "the repeat passes begin with a whole new pass";
    EXPECT_EQ(engine::Json::parse(File())["levelIndicesToRepeat"].size(), 2U);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "allLevels"), 1) << "a repaired record warns once";
}

TEST_F(LevelCycleTest, MissingLevelsAreSetupErrorsAtStartNamingTheController) {
    struct Case {
        Levels authored;
        Levels repeat;
        std::string problem;
    };
    // The repeat list is required even when there are authored levels, while an empty authored
    // list is accepted elsewhere in these tests. A null entry is reported with its position in the
    // list.
    const std::vector<Case> cases{
        {authored, {}, "levelsToRepeatAfterCompletion is empty"},
        {{}, {}, "levelsToRepeatAfterCompletion is empty"},
        {{authored[0], nullptr}, Make({"R0"}), "allLevels[1]"},
        {authored, {nullptr}, "levelsToRepeatAfterCompletion[0]"},
    };
    for (const Case& c : cases) {
        world = std::make_unique<engine::World>(GameModules());
        try {
            Start(c.authored, c.repeat);
            ADD_FAILURE() << "expected a set-up error about " << c.problem;
        } catch (const engine::SetupError& error) {
            EXPECT_THAT(error.what(), testing::AllOf(HasSubstr("Levels"), HasSubstr(c.problem)));
        }
    }
}

} // namespace
