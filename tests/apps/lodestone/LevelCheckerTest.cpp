/*
 * Tests CheckLevel on levels assembled as JSON text and written into a temporary copy of the
 * shipped assets. LevelParts starts out as a sound level and each BrokenLevel alters one piece of
 * it, so an expected problem traces back to that one change. Check writes the sound and the
 * altered level, bakes a mesh from the first and passes the second to CheckLevel. The agent limit
 * test bypasses Check: it writes its own level files and expects loading them to throw.
 */
#include "apps/lodestone/LevelChecker.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"
#include "engine/core/AssetError.h"
#include "engine/nav/NavigationSystem.h"
#include "game/GameModules.h"
#include "game/frame/LevelContent.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/WorldFixture.h"

#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>

namespace {

// A level built from the shipped templates: ground, the player, and a pack of one enemy.
struct LevelParts {
    // Each string member is pasted into the level as raw JSON, so a replacement must be a complete
    // value of the same kind: an object here, an array for packChildren, a number for playerLayer.
    // The object paths start at the root's name, "Level".
    std::string facade = R"({"type": "LevelFacade", "playerController": "Level/Player",
                             "magnetAreaController": "Level/Player/MagnetArea"})";
    std::string playerPosition = "[0, 0, 0]";
    std::string playerLayer = "13";
    std::string packChildren = R"([{"template": "templates/Enemy.json", "position": [0, 0, 0]}])";
    bool withPack = true;

    std::string Json() const {
        // The leading comma belongs to the pack text because the pack follows the player in the
        // children array; without a pack both vanish and the array stays valid.
        const std::string pack = withPack ? R"(, {"template": "templates/Pack.json", "position": [0, 0, 8],
                                                  "children": )" +
                                                packChildren + "}"
                                          : "";
        return R"({"type": "Template", "root": {"name": "Level", "components": [)" + facade +
               R"(], "children": [{"template": "templates/Ground.json"},
                                  {"template": "templates/Player.json", "position": )" +
               playerPosition + R"(, "layer": )" + playerLayer + "}" + pack + "]}}";
    }
};

// One altered level and the text its problem must contain. Break is a plain function pointer, so
// its lambda cannot capture. The name ends up in the test's name, so it must be unique and made of
// letters, digits or underscores.
struct BrokenLevel {
    const char* name;
    void (*Break)(LevelParts&);
    const char* problem;
};

// Serves the plain and the parameterised tests alike; GetParam may be called only from the TEST_P
// one.
class LevelCheckerTest : public testing_support::WorldFixture,
                         public testing::WithParamInterface<BrokenLevel> {
protected:
    LevelCheckerTest() : WorldFixture(GameModules()) {
        // GoogleTest builds a new fixture for each test, so each gets its own copy and the files
        // it writes stay out of the asset source folder.
        std::filesystem::copy(LODESTONE_ASSETS_DIR, folder.Path(), std::filesystem::copy_options::recursive);
    }

    // Writes the level, bakes its mesh from the sound version of it, and checks it.
    std::vector<std::string> Check(const LevelParts& parts) {
        Write("levels/Sound.json", LevelParts{}.Json());
        Write("levels/Checked.json", parts.Json());
        engine::AssetDatabase database(folder.Path());
        const auto settings = database.Load<engine::NavBakeSettings>("settings/NavBake.json");
        // Baking from the sound level keeps the mesh the same whatever was broken. A player moved
        // to x = 200 is therefore tested against the mesh of the ordinary layout.
        const engine::NavBakeResult baked = engine::BuildNavMesh(
            engine::CollectNavGeometry(*database.Load<engine::Template>("levels/Sound.json")), *settings);
        // The failure must be recorded here, since the empty list returned next would otherwise
        // look like a level without problems. ASSERT macros do not fit a function that returns a
        // value.
        if (!baked) {
            ADD_FAILURE() << baked.Error().message;
            return {};
        }
        engine::NavMeshData(*baked, 0).Save(folder.Path() / "levels/Checked.navmesh",
                                            "levels/Checked.navmesh");
        LevelContent level;
        level.levelContent = database.Load<engine::Template>("levels/Checked.json");
        // Must match the path the mesh was saved under above.
        level.levelNavMesh = "levels/Checked.navmesh";
        // The LevelContent is built in memory and no file is written under this name; the tests
        // expect problems to name the template, levels/Checked.json.
        return CheckLevel(database, "levels/Checked.level.json", level);
    }

    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((folder.Path() / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // database reads it.
        std::ofstream(folder.Path() / path) << text;
    }

    testing_support::TemporaryDirectory folder;
};

// The baseline for the broken levels: their test tolerates additional problems, so this one has to
// show that the unaltered parts give none.
TEST_F(LevelCheckerTest, ASoundLevelHasNoProblem) {
    EXPECT_THAT(Check(LevelParts{}), testing::IsEmpty());
}

// A level of more agents than the crowd holds would stand them still for the whole level: refused once its
// template is read, when the level is placed as when every asset is checked, while a level file alone
// reads its template only when asked.
TEST_F(LevelCheckerTest, ALevelHoldingMoreAgentsThanTheCrowdIsAnAssetErrorOnceItsTemplateIsRead) {
    // Writes a pair of files: for "Over", levels/OverTemplate.json with the agents and
    // levels/Over.json, which refers to it. Doubled braces are fmt's escape for a literal brace,
    // so the first child reads {"name": "A0", ...} and later ones begin with a comma.
    const auto crowd = [this](const std::string& name, int agents) {
        std::string children;
        for (int i = 0; i < agents; ++i) {
            children += fmt::format(R"({}{{"name": "A{}", "components": [{{"type": "NavMeshAgent"}}]}})",
                                    i == 0 ? "" : ",", i);
        }
        Write("levels/" + name + "Template.json",
              R"({"type": "Template", "root": {"name": "Level", "children": [)" + children + "]}}");
        Write("levels/" + name + ".json",
              R"({"type": "LevelContent", "levelContent": "levels/)" + name + R"(Template.json"})");
    };
    // Both sides of the limit: exactly MaxAgents must load, and one more must be refused.
    crowd("Full", engine::NavigationSystem::MaxAgents);
    crowd("Over", engine::NavigationSystem::MaxAgents + 1);
    const auto expectTooMany = [](const std::function<void()>& read) {
        try {
            read();
            // Reached only if the read returns normally. An exception of another type passes the
            // handler and fails the test by itself.
            ADD_FAILURE() << "a level of too many agents loaded";
        } catch (const engine::AssetError& error) {
            // The error is expected to point at the level file and its reference, not at the
            // template that holds the agents.
            EXPECT_EQ(error.file, "levels/Over.json");
            EXPECT_EQ(error.pointer, "/levelContent");
            EXPECT_THAT(error.problem,
                        testing::HasSubstr(fmt::format("holds {} navigation agents; a level may hold at most {}",
                                                       engine::NavigationSystem::MaxAgents + 1,
                                                       engine::NavigationSystem::MaxAgents)));
        }
    };
    {
        // This database is confined to its own block, so the LoadAll check below starts from a new
        // one that has not loaded these levels.
        engine::AssetDatabase database(folder.Path());
        EXPECT_NO_THROW(database.Load<LevelContent>("levels/Full.json")->LevelTemplate());
        const auto over = database.Load<LevelContent>("levels/Over.json");
        // Has to come before LevelTemplate is called, as that call is what reads the template.
        EXPECT_FALSE(database.IsLoaded("levels/OverTemplate.json"));
        expectTooMany([&] { over->LevelTemplate(); });
    }
    engine::AssetDatabase database(folder.Path());
    // The folder also holds the shipped assets and the Full level, so the error must single out
    // Over among them.
    expectTooMany([&] { database.LoadAll(); });
}

TEST_P(LevelCheckerTest, EachBreakIsNamedWithTheFileAndTheObject) {
    LevelParts parts;
    GetParam().Break(parts);
    const std::vector<std::string> problems = Check(parts);
    // Both texts must occur in the same problem, while further problems are allowed because one
    // break may cause several. The first text ends at the root's name, so it fits problems of the
    // root and of objects below it, such as Level/Pack/Crate.
    EXPECT_THAT(problems, testing::Contains(testing::AllOf(testing::HasSubstr("levels/Checked.json: Level"),
                                                           testing::HasSubstr(GetParam().problem))));
}

// The last lambda replaces the default index in the test name, giving a name that ends in /NoPack
// rather than /2.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelCheckerTest,
    testing::Values(
        BrokenLevel{"NoFacade", [](LevelParts& parts) { parts.facade = R"({"type": "InteractableItem"})"; },
                    "the level's root has no LevelFacade"},
        BrokenLevel{"NoPlayerInTheFacade",
                    [](LevelParts& parts) {
                        // Keeps the facade and its other reference, so that the unset player is
                        // the one difference from the sound level.
                        parts.facade =
                            R"({"type": "LevelFacade", "magnetAreaController": "Level/Player/MagnetArea"})";
                    },
                    "LevelFacade.playerController is not set"},
        BrokenLevel{"NoPack", [](LevelParts& parts) { parts.withPack = false; }, "the level has no pack"},
        BrokenLevel{"APacksChildIsNoEnemy",
                    [](LevelParts& parts) { parts.packChildren = R"([{"name": "Crate"}])"; },
                    "Level/Pack/Crate: every child of a pack must be an enemy"},
        BrokenLevel{"AnEnemyWithoutItsParts",
                    [](LevelParts& parts) {
                        // Has the Enemy tag and an EnemyFacade, unlike the bare Crate above, so
                        // the expected problem is the absent agent and not that the child is no
                        // enemy.
                        parts.packChildren =
                            R"([{"name": "Husk", "tag": "Enemy", "components": [{"type": "EnemyFacade"}]}])";
                    },
                    "Level/Pack/Husk: the enemy has no NavMeshAgent"},
        BrokenLevel{"APlayerColliderOnTheRagdollLayer", [](LevelParts& parts) { parts.playerLayer = "10"; },
                    "Level/Player: a player collider is on layer 10"},
        BrokenLevel{"AnEnemyOnTheRagdollLayer",
                    [](LevelParts& parts) {
                        // The default enemy at its default position, with just the layer
                        // overridden on the template's entry.
                        parts.packChildren = R"([{"template": "templates/Enemy.json", "position": [0, 0, 0],
                                                  "layer": 10}])";
                    },
                    "Level/Pack/Enemy: an InteractableItem is on layer 10"},
        BrokenLevel{"APlayerOffTheMesh", [](LevelParts& parts) { parts.playerPosition = "[200, 0, 0]"; },
                    "Level/Player: the player does not stand on the navigation mesh"}),
    [](const testing::TestParamInfo<BrokenLevel>& info) { return std::string(info.param.name); });

} // namespace
