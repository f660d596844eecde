/*
 * Checks the analytics journal by appending through its static functions and reading the file back
 * from disk. The fixture opens a journal in a fresh directory before each test; since the open
 * journal is shared static state, a test that calls Open or Close redirects or stops the appends
 * that follow.
 */
#include "engine/sdk/Journal.h"

#include "tests/engine/sdk/SdkFixture.h"

#include <fmt/format.h>
#include <fstream>
#include <gmock/gmock.h>
#include <iterator>

namespace engine::sdk {
namespace {

using testing::ElementsAre;

class JournalTest : public testing_support::SdkFixture {};

TEST_F(JournalTest, AppendsOneObjectPerLineInCallOrder) {
    Journal::Append("social", "Init", {{"initialized", true}});
    Journal::Append("social", "LogAppEvent", {{"parameters", {{"level", 3}}}});

    const std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Operations(), (std::vector<std::string>{"social.Init", "social.LogAppEvent"}));
    // The number must come back as an integer, not as text or 3.0.
    EXPECT_TRUE(lines[1]["values"]["parameters"]["level"].is_number_integer());
    const std::string time = lines[0]["time"].get<std::string>();
    // The clock differs on each run, so only the length and the closing Z are compared.
    EXPECT_EQ(time.size(), std::string("2024-01-01T00:00:00.000Z").size()) << time;
    EXPECT_EQ(time.back(), 'Z');
}

TEST_F(JournalTest, KeepsWhatEarlierRunsWrote) {
    Journal::Append("gameAnalytics", "Initialize");
    Journal::Close();
    Journal::Open(dir.Path());
    Journal::Append("gameAnalytics", "Initialize");
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(JournalTest, UnwritableJournalWarnsOnceAndRecoversWhenWritable) {
    // Nothing creates this directory yet, so both appends below fail, and only the first may warn.
    const std::filesystem::path missing = dir / "not-yet";
    Journal::Open(missing);
    Journal::Append("social", "ActivateApp");
    Journal::Append("social", "ActivateApp");
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "analytics journal"), 1);

    std::filesystem::create_directory(missing);
    Journal::Append("social", "ActivateApp");
    // One line, not three: the entries that failed earlier are not kept for later. This success
    // also arms the warning again, which is why the next failure brings the count to 2.
    EXPECT_EQ(testing_support::JournalLines(missing / "analytics.ndjson").size(), 1u);

    std::filesystem::remove_all(missing);
    Journal::Append("social", "ActivateApp");
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "analytics journal"), 2);
}

TEST_F(JournalTest, ALinkInPlaceOfTheJournalIsReplacedAndItsTargetLeftAlone) {
    const std::filesystem::path target = dir / "elsewhere.txt";
    std::ofstream(target) << "precious";
    std::filesystem::create_symlink(target, JournalFile());
    Journal::Append("social", "ActivateApp");
    // The second append finds an ordinary file, so the warning is not repeated.
    Journal::Append("social", "ActivateApp");
    EXPECT_FALSE(std::filesystem::is_symlink(JournalFile()));
    EXPECT_EQ(Lines().size(), 2u);
    std::ifstream kept(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "precious");
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "a symbolic link"), 1);
}

// A journal that is full moves aside, the older ones one number up, and the oldest beyond the kept ones goes.
TEST_F(JournalTest, AFullJournalMovesAsideAndOnlyAFewOldOnesAreKept) {
    const auto older = [this](int number) { return dir / fmt::format("analytics.ndjson.{}", number); };
    const auto firstLineOf = [](const std::filesystem::path& file) {
        std::ifstream text(file);
        std::string line;
        std::getline(text, line);
        return line;
    };
    // One run more than the number of kept files, so that the first run's journal has to drop out.
    for (int run = 1; run <= Journal::KeptFiles + 1; ++run) {
        std::filesystem::remove(JournalFile());
        // A journal one line short of full: filler that a line of its own takes past the limit.
        std::ofstream(JournalFile()) << fmt::format("run {}\n", run)
                                     << std::string(Journal::MaximumFileBytes - 40, 'x') << "\n";
        // The filler leaves only some 33 bytes free, less than a line with its time and names
        // needs, so this append must start a new file.
        Journal::Append("social", "ActivateApp");
        ASSERT_EQ(Lines().size(), 1u) << "run " << run << ": the new line starts a journal of its own";
        EXPECT_EQ(firstLineOf(older(1)), fmt::format("run {}", run));
    }
    for (int number = 1; number <= Journal::KeptFiles; ++number) {
        // The newest is number 1. After the last run, number 1 holds run KeptFiles + 1 and number
        // KeptFiles holds run 2; run 1 is gone.
        EXPECT_EQ(firstLineOf(older(number)), fmt::format("run {}", Journal::KeptFiles + 2 - number));
    }
    EXPECT_FALSE(std::filesystem::exists(older(Journal::KeptFiles + 1)));

    Journal::Append("social", "ActivateApp");
    EXPECT_EQ(Lines().size(), 2u) << "a journal with room is appended to";
}

TEST_F(JournalTest, ClosedJournalWritesNothing) {
    Journal::Close();
    Journal::Append("social", "ActivateApp");
    EXPECT_FALSE(Journal::File().has_value());
    EXPECT_FALSE(std::filesystem::exists(JournalFile()));
}

} // namespace
} // namespace engine::sdk
