/*
 * Checks a process-wide key-value store backed by a JSON file: values keep their kind and exact
 * value across a reopen, and each change is written at once. Tests set values through Preferences,
 * then look at them either through the getters, often after another Open, or through OnDisk, which
 * parses the file independently. Files that cannot be used fall into two groups: bad content is
 * moved aside, while a file that merely cannot be read now stays untouched. The captured log shows
 * whether the trouble was reported.
 */
#include "engine/core/Preferences.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "tests/support/FileAccessAsOwner.h"
#include "tests/support/NeverBlocks.h"
#include "tests/support/TemporaryDirectory.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <utility>
#include <vector>

using testing_support::TemporaryDirectory;

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Each test opens its own file, which also discards whatever the previous test stored.
class PreferencesTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Preferences::Open(file);
    }
    // The console switch outlives a test, so it has to be turned back on here.
    void TearDown() override { Log::SetConsoleEnabled(true); }

    // Gives a null value when the file cannot be read, which is distinct from the empty object
    // that DeleteAll leaves behind.
    nlohmann::json OnDisk() const {
        const Result<std::string, ReadError> read = ReadWholeFile(file);
        return read ? nlohmann::json::parse(*read) : nlohmann::json();
    }

    // Members are initialised in this order: the path needs the directory, and the log is already
    // capturing when SetUp opens the file.
    TemporaryDirectory dir;
    fs::path file = dir / "prefs.json";
    LogCapture log;
};

TEST_F(PreferencesTest, ValuesSurviveReopeningTheFile) {
    Preferences::SetInt("level", 12);
    Preferences::SetInt("lowest", INT_MIN);
    Preferences::SetInt("highest", INT_MAX);
    Preferences::SetFloat("volume", 0.1f);
    Preferences::SetFloat("whole", 2.0f);
    // Its shortest decimal, read as a double and then narrowed, lands on the neighbouring float.
    const float doubleRoundingTrap = std::bit_cast<float>(std::uint32_t{363742205});
    Preferences::SetFloat("trap", doubleRoundingTrap);
    Preferences::SetString("name", "Zoë \"the\" magnet");
    Preferences::SetString("empty", "");

    Preferences::Open(file);

    EXPECT_EQ(Preferences::GetInt("level"), 12);
    EXPECT_EQ(Preferences::GetInt("lowest"), INT_MIN);
    EXPECT_EQ(Preferences::GetInt("highest"), INT_MAX);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Preferences::GetFloat("whole"), 2.0f);
    EXPECT_EQ(Preferences::GetFloat("trap"), doubleRoundingTrap);
    EXPECT_EQ(Preferences::GetString("name"), "Zoë \"the\" magnet");
    // A stored empty string counts as present, so the default must not take its place.
    EXPECT_TRUE(Preferences::HasKey("empty"));
    EXPECT_EQ(Preferences::GetString("empty", "default"), "");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesTest, FileHoldsEachKindAsItsJsonType) {
    Preferences::SetInt("count", 3);
    // A whole number on purpose: written as 2 instead of 2.0 it would come back as an integer, and
    // GetFloat would then return its default.
    Preferences::SetFloat("ratio", 2.0f);
    Preferences::SetString("text", "3");
    const nlohmann::json stored = OnDisk();
    ASSERT_TRUE(stored.is_object());
    EXPECT_TRUE(stored["count"].is_number_integer());
    EXPECT_TRUE(stored["ratio"].is_number_float());
    EXPECT_TRUE(stored["text"].is_string());
}

TEST_F(PreferencesTest, ReadingAsAnotherKindGivesTheDefault) {
    Preferences::SetInt("count", 3);
    Preferences::SetFloat("ratio", 2.0f);
    Preferences::SetString("text", "3");
    // Once straight from memory, once as read back from the file.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "reopened");
        EXPECT_EQ(Preferences::GetInt("ratio", -1), -1);
        EXPECT_EQ(Preferences::GetInt("text", -1), -1);
        EXPECT_EQ(Preferences::GetFloat("count", -1.0f), -1.0f);
        EXPECT_EQ(Preferences::GetFloat("text", -1.0f), -1.0f);
        EXPECT_EQ(Preferences::GetString("count", "none"), "none");
        EXPECT_EQ(Preferences::GetInt("missing", 7), 7);
        EXPECT_FALSE(Preferences::HasKey("missing"));
        // Makes the second pass read from disk; the reopen after that pass affects no check.
        Preferences::Open(file);
    }
}

// Plain narrowing to a 32-bit int would turn 4294967296 (2^32) into 0, and both
// 18446744073709551615 (2^64 - 1) and -4294967297 into -1. The default 12345 matches none of
// these, so a wrapped value cannot pass for it. The neighbouring "ok" shows that one bad number
// does not spoil the rest of the file.
TEST_F(PreferencesTest, IntegersBeyondIntInAHandEditedFileReadAsDefault) {
    std::ofstream(file)
        << R"({"big": 4294967296, "huge": 18446744073709551615, "low": -4294967297, "ok": 7})";
    Preferences::Open(file);
    for (const char* key : {"big", "huge", "low"}) {
        EXPECT_EQ(Preferences::GetInt(key, 12345), 12345) << key;
    }
    EXPECT_EQ(Preferences::GetInt("ok"), 7);
}

TEST_F(PreferencesTest, EveryChangeReachesTheFileAtOnce) {
    EXPECT_FALSE(fs::exists(file)) << "opening a missing file must not create it";
    Preferences::SetInt("a", 1);
    Preferences::SetString("b", "two");
    EXPECT_EQ(OnDisk(), nlohmann::json({{"a", 1}, {"b", "two"}}));
    Preferences::SetInt("a", 5);
    EXPECT_EQ(OnDisk()["a"], 5);
    Preferences::DeleteKey("a");
    EXPECT_EQ(OnDisk(), nlohmann::json({{"b", "two"}}));
    EXPECT_FALSE(Preferences::HasKey("a"));
    Preferences::DeleteAll();
    // Clearing leaves a file holding an empty object; it does not remove the file.
    EXPECT_EQ(OnDisk(), nlohmann::json::object());
    EXPECT_FALSE(Preferences::HasKey("b"));
}

TEST_F(PreferencesTest, OpeningAnotherFileReplacesTheStore) {
    Preferences::SetInt("here", 1);
    Preferences::Open(dir / "other.json");
    EXPECT_FALSE(Preferences::HasKey("here"));
    Preferences::SetInt("there", 2);
    // The value set earlier comes back from disk, since the store in memory was replaced, not
    // merged, when the other file was opened.
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("here"), 1);
    EXPECT_FALSE(Preferences::HasKey("there"));
}

TEST_F(PreferencesTest, MalformedFileIsKeptAsideAndStartsEmpty) {
    // The cases are cut-off JSON, valid JSON whose top level is no object, an empty file, and
    // numbers beyond the range of a double, which ends near 1.8e308.
    for (const char* contents :
         {"{\"level\": 3", "[1, 2, 3]", "", "\"text\"", "{\"haptic\": 1e400}", "{\"level\": -1e400}"}) {
        SCOPED_TRACE(contents);
        std::ofstream(file, std::ios::trunc) << contents;
        log.Clear();

        Preferences::Open(file);

        EXPECT_FALSE(Preferences::HasKey("level"));
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, file.string()), 1);
        fs::path aside = file;
        aside += ".corrupt";
        const Result<std::string, ReadError> kept = ReadWholeFile(aside);
        ASSERT_TRUE(kept) << kept.Error().message;
        // Holds in every round although the previous round left its own file under this name, so
        // the newest bad file replaces the older one.
        EXPECT_EQ(*kept, contents);
        EXPECT_FALSE(fs::exists(file));
        Preferences::SetInt("level", 4);
        EXPECT_EQ(OnDisk(), nlohmann::json({{"level", 4}}));
    }
}

TEST_F(PreferencesTest, AFileThatIsNoRegularFileOrTooLargeIsKeptAsideWithoutBlocking) {
    // Each reason serves as trace text and as the wording expected in the warning. Reading
    // /dev/zero would never reach an end. The last file is well-formed JSON of just over 1 MiB
    // (1048576 characters plus 9 around them), so only its size can rule it out.
    const std::vector<std::pair<const char*, std::function<void()>>> cases{
        {"a FIFO", [this] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a device", [this] { fs::create_symlink("/dev/zero", file); }},
        {"more than", [this] { std::ofstream(file) << "{\"a\": \"" << std::string(1 << 20, 'x') << "\"}"; }},
    };
    for (const auto& [reason, make] : cases) {
        SCOPED_TRACE(reason);
        // The previous round ends with a saved regular file, and both mkfifo and create_symlink
        // fail if the name is taken. Were a link there, only the link would be removed.
        fs::remove(file);
        log.Clear();
        make();
        testing_support::ExpectNeverBlocksOn(file, [this] { Preferences::Open(file); });
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, reason), 1);
        // symlink_status looks at the name itself, so even a link left behind would be noticed.
        EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
        Preferences::SetInt("level", 4);
        EXPECT_EQ(OnDisk(), nlohmann::json({{"level", 4}}));
    }
}

TEST_F(PreferencesTest, AFileThatCannotBeReadNowIsLeftAsItIsAndNeverSavedOver) {
    std::ofstream(file) << R"({"haptic": 0})";
    fs::permissions(file, fs::perms::none);
    {
        const testing_support::FileAccessAsOwner asOwner;
        Preferences::Open(file);
        Preferences::SetInt("level", 4);
    }
    EXPECT_EQ(Preferences::GetInt("level"), 4) << "kept in memory for the run";
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Permission denied"), 1);
    // Access must be restored before OnDisk, which would otherwise get a null value. The old
    // content shows that the SetInt above did not reach the file.
    fs::permissions(file, fs::perms::owner_all);
    EXPECT_EQ(OnDisk(), nlohmann::json({{"haptic", 0}}));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt"));
}

TEST_F(PreferencesTest, WriteFailureIsAWarningAndKeepsTheValueInMemory) {
    const fs::path unwritable = dir / "missing-folder" / "prefs.json";
    Preferences::Open(unwritable);
    EXPECT_NO_THROW(Preferences::SetInt("level", 3));
    EXPECT_EQ(Preferences::GetInt("level"), 3);
    // Opening under a missing folder is silent, as for any missing file, so the single line comes
    // from the failed save. The size is asserted first because the next checks index into the
    // list.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_THAT(log.Lines()[0].message, HasSubstr(unwritable.string()));
    EXPECT_THAT(log.Lines()[0].message, HasSubstr("No such file or directory"));
}

} // namespace
} // namespace engine
