/*
 * Runs the built executable's `level generate` command in a shell and judges it by its exit code,
 * its printed text and the files it leaves. Folder contents are read into maps from name to bytes,
 * so two runs, or a run and a later edit, compare exactly. The exit codes keep the outcomes apart:
 * 0 for success, 1 for a folder or file the tool refuses to touch, 2 for a bad option.
 */
#include "tests/apps/window/AppRunFixture.h"

#include <gmock/gmock.h>
#include <map>

namespace {

using testing::HasSubstr;

class LevelGenerateTest : public app_tests::AppRunFixture {
protected:
    // Every file of `folder` by name, with its bytes.
    static std::map<std::string, std::string> Files(const std::filesystem::path& folder) {
        // A map sorts by name, while a directory iterator promises no order; the exact list of
        // names expected below relies on that.
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream file(entry.path(), std::ios::binary);
            files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(file), {}};
        }
        return files;
    }
    static std::vector<std::string> Names(const std::map<std::string, std::string>& files) {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files) {
            names.push_back(name);
        }
        return names;
    }
    // Run puts its own `--seed 7` ahead of these arguments, yet the drafts are named Draft5: the
    // seed after the subcommand is the one that counts.
    int Generate(const std::filesystem::path& folder) {
        return Run("",
                   fmt::format("level generate --seed 5 --difficulty 0 --count 1 -o {}", folder.string()));
    }
};

// The steps share one folder and build on each other. The edit comes last because it makes further
// generating fail.
TEST_F(LevelGenerateTest, ADraftIsTheSameBytesEveryRunWonByTheBotAndLostPlayedBadly) {
    const std::filesystem::path drafts = File("drafts");
    ASSERT_EQ(Generate(drafts), 0) << output;
    const auto first = Files(drafts);
    EXPECT_THAT(Names(first),
                testing::ElementsAre("Draft5_1.json", "Draft5_1.navmesh", "Draft5_1Template.json",
                                     "Draft5_sheet.png", "drafts.manifest"));
    EXPECT_THAT(first.at("Draft5_1.json"), HasSubstr(R"("levelContent": "levels/Draft5_1Template.json")"));

    // A second run writes over its own drafts, byte for byte the same.
    ASSERT_EQ(Generate(drafts), 0) << output;
    const auto second = Files(drafts);
    for (const auto& [name, bytes] : first) {
        // Comparing inside EXPECT_TRUE keeps a failure from printing whole binary files.
        EXPECT_TRUE(second.at(name) == bytes) << name << " differs between two runs";
    }

    // The draft is checked and plays as any level does, outside the assets folder, with a seed it was
    // tried with.
    const std::string level = (drafts / "Draft5_1.json").string();
    EXPECT_EQ(Run("", fmt::format("check --level {}", level)), 0) << output;
    EXPECT_THAT(output, HasSubstr("the level checked"));
    // `false` stops Run from adding `--seed 7` beside the seed given here.
    EXPECT_EQ(Run("", fmt::format("--seed 2 bot --level {}", level), false), 0) << output;
    EXPECT_THAT(output, HasSubstr("level 1: won"));
    EXPECT_EQ(Run("", fmt::format("--seed 2 bot --badly --level {}", level), false), 1) << output;
    EXPECT_THAT(output, HasSubstr("level 1: lost"));

    // A designer bakes a draft's mesh again beside it, as the generator baked it.
    EXPECT_EQ(Run("", fmt::format("nav bake --level {}", level)), 0) << output;
    EXPECT_TRUE(Files(drafts).at("Draft5_1.navmesh") == first.at("Draft5_1.navmesh"));

    // A designer's edit is never written over.
    const std::filesystem::path edited = drafts / "Draft5_1Template.json";
    // One added space leaves the JSON's meaning alone but changes its bytes. The temporary stream
    // closes at the end of the statement, so the edit is on disk before the tool runs.
    std::ofstream(edited, std::ios::app) << " ";
    EXPECT_EQ(Generate(drafts), 1) << output;
    EXPECT_THAT(output, HasSubstr("Draft5_1Template.json is there and is not a draft this tool wrote"));
    EXPECT_EQ(Files(drafts).at("Draft5_1Template.json"), first.at("Draft5_1Template.json") + " ");
}

TEST_F(LevelGenerateTest, AFolderHoldingFilesOfItsOwnIsLeftAsItIs) {
    const std::filesystem::path foreign = File("foreign");
    std::filesystem::create_directories(foreign);
    std::ofstream(foreign / "Draft5_1.json") << "a designer's level";
    EXPECT_EQ(Generate(foreign), 1) << output;
    EXPECT_THAT(output, HasSubstr("Draft5_1.json is there and is not a draft"));
    // The one file is the one put there above, so the refusal came before any other draft was
    // written.
    EXPECT_EQ(Files(foreign).size(), 1u) << "nothing was written";

    const std::filesystem::path listed = File("listed");
    std::filesystem::create_directories(listed);
    std::ofstream(listed / "drafts.manifest") << "my shopping list\n";
    EXPECT_EQ(Generate(listed), 1) << output;
    EXPECT_THAT(output, HasSubstr("drafts.manifest is there and is not a manifest this tool wrote"));

    std::ofstream(File("plain")) << "a file";
    EXPECT_EQ(Generate(File("plain")), 1) << output;
    EXPECT_THAT(output, HasSubstr("is there and is not a folder"));
}

TEST_F(LevelGenerateTest, BadOptionsAreUsageErrorsNamingTheOption) {
    // Values just outside each range, plus missing options. NaN compares false with both bounds,
    // so a plain "below or above" test would let it through; 4294967296 is 2^32, one past the
    // largest 32-bit unsigned number.
    const struct {
        const char* arguments;
        const char* named;
    } cases[] = {
        {"--seed 1 --difficulty 1.5", "--difficulty"},
        {"--seed 1 --difficulty -0.1", "--difficulty"},
        {"--seed 1 --difficulty nan", "--difficulty"},
        {"--seed 1", "--difficulty"},
        {"--seed 1 --difficulty 0.5 --count 0", "--count"},
        {"--seed 1 --difficulty 0.5 --count 51", "--count"},
        {"--seed 1 --difficulty 0.5 --chapter caves", "--chapter"},
        {"--seed -1 --difficulty 0.5", "--seed"},
        {"--seed 4294967296 --difficulty 0.5", "--seed"},
        {"--difficulty 0.5", "--seed"},
    };
    for (const auto& [arguments, named] : cases) {
        // Run's leading `--seed 7` is present in the row without a seed too, and must not stand in
        // for the generator's own.
        EXPECT_EQ(Run("", fmt::format("level generate {} -o {}", arguments, File("never").string())), 2)
            << arguments << ": " << output;
        EXPECT_THAT(output, HasSubstr(named)) << arguments;
    }
    // All rows name the same folder, so one look after the loop covers them all.
    EXPECT_FALSE(std::filesystem::exists(File("never")));
}

} // namespace
