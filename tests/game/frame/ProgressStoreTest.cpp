/*
 * Runs LevelSaveManager against a real level.dat in a temporary directory. The tests put bytes in
 * place, open a new store, and compare the values in memory, the bytes on disk, the copy set aside
 * and the warnings logged. A readable file is left as it is; an unusable or partly usable one is
 * kept aside and replaced by a good record; one that may not be read is neither moved nor
 * overwritten. Failures on the disk are reported as warnings, while use of a store before Init
 * throws.
 */
#include "engine/core/AtomicFile.h"
#include "engine/core/DataDirectory.h"
#include "engine/json/Json.h"
#include "engine/core/KeepAside.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SetupError.h"
#include "game/GameModules.h"
#include "game/frame/DataManager.h"
#include "tests/support/FileAccessAsOwner.h"
#include "tests/support/NeverBlocks.h"
#include "tests/support/WorldFixture.h"

#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

using TarvelCore::Save::LevelSaveManager;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// Compared byte for byte: compact JSON with its keys in alphabetical order. The level number
// starts at 1, the index at 0.
constexpr const char* FreshRecord = R"({"currentLevelIndex":0,"currentLevelNo":1,"levelIndicesToRepeat":[]})";

class ProgressStoreTest : public testing_support::WorldFixture {
protected:
    // Members are built before the constructor's body runs, so the temporary directory exists when
    // the data directory is pointed at it. This has to happen before a test opens a store.
    ProgressStoreTest() : WorldFixture(GameModules()) {
        EXPECT_TRUE(engine::DataDirectory::Use(directory.Path()));
    }

    std::filesystem::path File() const { return directory / "level.dat"; }
    std::filesystem::path Aside() const { return directory / "level.dat.corrupt"; }
    // A file that cannot be opened reads as an empty string, so comparing the result with a
    // non-empty text also fails when the file is missing. Binary mode keeps the bytes unchanged.
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream stream(path, std::ios::binary);
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    }
    // Opening the stream truncates the file, so nothing of an earlier case remains. The stream
    // closes at the end of the statement, before the store reads the file.
    void Write(const std::string& bytes) const { std::ofstream(File(), std::ios::binary) << bytes; }
    // Stands for a new run of the game: the store returned knows only what Init took from the
    // disk.
    static LevelSaveManager Open() {
        LevelSaveManager store;
        store.Init();
        return store;
    }
    // Counts what the captured log holds at the moment, so loops that expect one warning for each
    // case clear the log first.
    int Warnings() const {
        int count = 0;
        for (const engine::LogLine& line : log.Lines()) {
            count += line.level == engine::LogLevel::Warning ? 1 : 0;
        }
        return count;
    }

    testing_support::TemporaryDirectory directory;
};

TEST_F(ProgressStoreTest, FirstStartWritesTheFreshRecordAndReadsItBack) {
    // Nothing here calls SaveData: Init itself writes the record when it finds no file.
    LevelSaveManager store = Open();
    EXPECT_EQ(Read(File()), FreshRecord);
    EXPECT_EQ(store.CurrentLevelNo(), 1);
    EXPECT_EQ(store.CurrentLevelIndex(), 0);
    EXPECT_TRUE(store.LevelIndicesToRepeat().empty());
    EXPECT_EQ(Warnings(), 0);
}

// ASCII `text` as UTF-16 with its byte-order mark.
std::string Utf16(const std::string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : text) {
        // The braces build a two-character string, which keeps the zero byte; a plain C string
        // would end there. The character '{' (7B) becomes 00 7B in big-endian order and 7B 00 in
        // little-endian. Only ASCII works this way, because its high byte is zero.
        bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return bytes;
}

// The bytes to put in the file and the values expected after reading them. A key that the bytes
// leave out is expected at its value in the fresh record.
struct ReadCase {
    std::string bytes;
    int index;
    int no;
    std::vector<int> list;
};

TEST_F(ProgressStoreTest, ReadingAcceptsAnyKeyOrderDefaultsMissingKeysAndHonoursByteOrderMarks) {
    // A number counts as whole by its value and not by its spelling: 1.4e1 is read as 14 and -0.0
    // as 0. Unknown keys such as "coins" are passed over without a warning. The big-endian case
    // names only the index, so its level number is the default 1.
    const std::vector<ReadCase> cases{
        {R"({"currentLevelNo":7})", 0, 7, {}},
        {R"({"levelIndicesToRepeat":[3,0,2],"currentLevelNo":14,"currentLevelIndex":2})", 2, 14, {3, 0, 2}},
        {R"({"currentLevelNo":3,"coins":12,"extra":{"a":[1]}})", 0, 3, {}},
        {"{\n  \"currentLevelNo\" : 4 ,\n  \"currentLevelIndex\" : 1\n}\n", 1, 4, {}},
        {"\xEF\xBB\xBF{\"currentLevelNo\":5}", 0, 5, {}},
        {Utf16(R"({"currentLevelNo":9})", false), 0, 9, {}},
        {Utf16(R"({"currentLevelIndex":2})", true), 2, 1, {}},
        {R"({"currentLevelNo":7.0})", 0, 7, {}},
        {R"({"currentLevelIndex":2e0,"currentLevelNo":1.4e1,"levelIndicesToRepeat":[3.0,0,-0.0]})",
         2,
         14,
         {3, 0, 0}},
    };
    for (const ReadCase& c : cases) {
        Write(c.bytes);
        LevelSaveManager store = Open();
        EXPECT_EQ(store.CurrentLevelIndex(), c.index) << c.bytes;
        EXPECT_EQ(store.CurrentLevelNo(), c.no) << c.bytes;
        EXPECT_EQ(store.LevelIndicesToRepeat(), c.list) << c.bytes;
        EXPECT_EQ(Read(File()), c.bytes) << "opening never rewrites a readable file";
    }
    // The log is not cleared inside the loop, so this one check covers all the cases.
    EXPECT_EQ(Warnings(), 0);
    EXPECT_FALSE(std::filesystem::exists(Aside()));
}

TEST_F(ProgressStoreTest, SettersChangeMemoryOnlyUntilSaved) {
    {
        // The block ends this store's life before the file is opened again, which shows that
        // destroying a store does not save it.
        LevelSaveManager store = Open();
        store.SetCurrentLevelNo(5);
    }
    EXPECT_EQ(Open().CurrentLevelNo(), 1) << "an unsaved change is lost with the run";

    LevelSaveManager store = Open();
    store.SetCurrentLevelIndex(2);
    store.SetCurrentLevelNo(14);
    store.SetLevelIndicesToRepeat({0, 3});
    // The getter hands out the store's own list, so this push_back changes the record without a
    // setter: {0, 3} is saved as [0,3,1].
    store.LevelIndicesToRepeat().push_back(1);
    store.SaveData();
    EXPECT_EQ(Read(File()), R"({"currentLevelIndex":2,"currentLevelNo":14,"levelIndicesToRepeat":[0,3,1]})");
    LevelSaveManager reopened = Open();
    EXPECT_EQ(reopened.CurrentLevelNo(), 14);
    EXPECT_THAT(reopened.LevelIndicesToRepeat(), ElementsAre(0, 3, 1));
}

TEST_F(ProgressStoreTest, ClearAllDataByNameResetsMemoryAndFile) {
    DataManager& manager = world->CreateObject("Data").AddComponent<DataManager>();
    manager.Init();
    manager.levelSaveManager.SetCurrentLevelNo(9);
    manager.levelSaveManager.SetLevelIndicesToRepeat({1, 2});
    manager.levelSaveManager.SaveData();

    // Finds the method through the type registry by its name, so renaming it or dropping its
    // registration fails this test even where direct C++ calls would still compile.
    const engine::MethodInfo* clear =
        engine::TypeRegistry::Global().Find("DataManager")->FindMethod("ClearAllData");
    ASSERT_NE(clear, nullptr);
    clear->call(engine::Instance{.component = &manager}, {});
    // ClearAllData has to write the file itself; no SaveData follows it here.
    EXPECT_EQ(Read(File()), FreshRecord);
    EXPECT_EQ(manager.levelSaveManager.CurrentLevelNo(), 1);
    EXPECT_TRUE(manager.levelSaveManager.LevelIndicesToRepeat().empty());
}

// A store has no record until Init has run. Reading and saving both throw then, so default values
// cannot be mistaken for loaded progress or written over it.
TEST_F(ProgressStoreTest, UseBeforeInitIsASetupError) {
    LevelSaveManager store;
    EXPECT_THROW(store.CurrentLevelNo(), engine::SetupError);
    EXPECT_THROW(store.SaveData(), engine::SetupError);
}

// The bytes of a file that yields no record, and a piece of text that its warning must contain.
// Where a field is at fault, that piece is the field's JSON pointer.
struct CorruptCase {
    std::string bytes;
    std::string reason;
};

TEST_F(ProgressStoreTest, AnUnusableFileIsKeptAsideWithAWarningAndTheFreshRecordIsWritten) {
    // A bad level number condemns the whole file: in the last case the index 3 and the list [1]
    // are dropped too, because the number is null. The number has to be whole and at least 1, and
    // 1000001 is already too large, far below the limit of an int. A repeated key is refused, so
    // neither of its two values is picked.
    const std::vector<CorruptCase> cases{
        {"", "not JSON"},
        {"garbage", "not JSON"},
        {R"({"currentLevelNo":7)", "not JSON"},
        {"[1,2]", "expected a JSON object"},
        {R"({"currentLevelNo":1e400})", "beyond the range of a double"},
        {R"({"currentLevelNo":14,"currentLevelIndex":-1e400})", "beyond the range of a double"},
        {R"({"currentLevelNo":3,"currentLevelNo":4})", "a key is repeated"},
        {std::string(R"({"currentLevelNo":3})") + '\0' + "garbage", "a NUL byte"},
        {R"({"currentLevelNo":2147483648})", "/currentLevelNo"},
        {R"({"currentLevelNo":2147483647})", "/currentLevelNo"},
        {R"({"currentLevelNo":1000001})", "/currentLevelNo"},
        {R"({"currentLevelNo":-4294967296})", "/currentLevelNo"},
        {R"({"currentLevelNo":1.5})", "/currentLevelNo"},
        {R"({"currentLevelNo":1e300})", "/currentLevelNo"},
        {R"({"currentLevelNo":"7"})", "/currentLevelNo"},
        {R"({"currentLevelNo":0})", "/currentLevelNo"},
        {R"({"currentLevelIndex":3,"currentLevelNo":null,"levelIndicesToRepeat":[1]})", "/currentLevelNo"},
    };
    std::vector<std::string> kept;
    for (const CorruptCase& c : cases) {
        log.Clear();
        Write(c.bytes);
        LevelSaveManager store = Open();
        EXPECT_EQ(store.CurrentLevelNo(), 1) << c.bytes;
        EXPECT_EQ(store.CurrentLevelIndex(), 0) << c.bytes;
        EXPECT_TRUE(store.LevelIndicesToRepeat().empty()) << c.bytes;
        EXPECT_EQ(Read(File()), FreshRecord) << c.bytes;
        // Putting the newest text in front makes the position in the list equal to the copy's
        // number: after the loop kept[0] belongs to the plain .corrupt name and kept[1] to
        // .corrupt.1.
        kept.insert(kept.begin(), c.bytes);
        // An assertion and not an expectation, because the next check reads Lines()[0] and needs a
        // line to be there.
        ASSERT_EQ(Warnings(), 1) << c.bytes;
        EXPECT_THAT(log.Lines()[0].message,
                    testing::AllOf(testing::HasSubstr(File().string()), testing::HasSubstr(c.reason),
                                   testing::HasSubstr(".corrupt")))
            << c.bytes;
    }
    // The newest copy, then the earlier ones numbered: a later fault never replaces an earlier copy.
    EXPECT_EQ(Read(Aside()), kept[0]);
    // The plain name counts as one of the KeptAsideCopies, so the numbers stop one short of it.
    // The index into kept is not range-checked: the table above must keep at least that many
    // cases.
    for (int number = 1; number < engine::KeptAsideCopies; ++number) {
        EXPECT_EQ(Read(directory / fmt::format("level.dat.corrupt.{}", number)), kept[number]);
    }
}

// A file with a good level number but a bad index or list. The three values are what the store
// should hold after the fallback; each entry of reasons must appear in the single warning.
struct PartlyUsableCase {
    std::string bytes;
    int index;
    int no;
    std::vector<int> list;
    std::vector<std::string> reasons;
};

// A broken file's text (a secret, an escape sequence that would drive the terminal) never reaches the log.
TEST_F(ProgressStoreTest, TheWarningAboutABrokenFileNeverQuotesItsText) {
    // The first text has a stray string after the 3, the second ends inside a string. Parsers
    // often quote the text around a fault in their error messages, so passing such a message on
    // unchanged could fail here.
    for (const std::string bytes : {"{\"currentLevelNo\": 3 \"hunter2\"}", "{\"token\": \"\x1b[2Jhunter2"}) {
        log.Clear();
        Write(bytes);
        static_cast<void>(Open());
        ASSERT_EQ(Warnings(), 1) << bytes;
        EXPECT_THAT(log.Lines()[0].message, testing::AllOf(testing::HasSubstr("not JSON"),
                                                           testing::Not(testing::HasSubstr("hunter2")),
                                                           testing::Not(testing::HasSubstr("\x1b"))))
            << bytes;
    }
}

TEST_F(ProgressStoreTest, AnUnusableIndexOrListFallsBackOnItsOwnAndTheFileIsStillKeptAside) {
    // The list is taken whole or not at all: [1,2.5,3] becomes empty, neither rounded nor cut down
    // to [1,3], and the pointer names the first bad element, /levelIndicesToRepeat/1. When the
    // value is no array, as with {}, the pointer names the field itself. The level number 7.0 is
    // whole and stays usable.
    const std::vector<PartlyUsableCase> cases{
        {R"({"currentLevelIndex":-1,"currentLevelNo":14,"levelIndicesToRepeat":[0,2]})",
         0,
         14,
         {0, 2},
         {"/currentLevelIndex"}},
        {R"({"currentLevelIndex":2,"currentLevelNo":9,"levelIndicesToRepeat":[1,"x"]})",
         2,
         9,
         {},
         {"/levelIndicesToRepeat/1"}},
        {R"({"currentLevelIndex":1.5,"currentLevelNo":7.0,"levelIndicesToRepeat":{}})",
         0,
         7,
         {},
         {"/currentLevelIndex", "/levelIndicesToRepeat"}},
        {R"({"currentLevelIndex":"2","currentLevelNo":5,"levelIndicesToRepeat":[1,2.5,3]})",
         0,
         5,
         {},
         {"/currentLevelIndex", "/levelIndicesToRepeat/1"}},
    };
    for (const PartlyUsableCase& c : cases) {
        log.Clear();
        Write(c.bytes);
        LevelSaveManager store = Open();
        EXPECT_EQ(store.CurrentLevelIndex(), c.index) << c.bytes;
        EXPECT_EQ(store.CurrentLevelNo(), c.no) << c.bytes;
        EXPECT_EQ(store.LevelIndicesToRepeat(), c.list) << c.bytes;
        EXPECT_EQ(Read(Aside()), c.bytes);
        // Dumping the expected values gives the exact text of the rewritten file. In the first
        // case the index -1 turns into 0, while 14 and [0,2] are carried over.
        engine::Json repaired;
        repaired["currentLevelIndex"] = c.index;
        repaired["currentLevelNo"] = c.no;
        repaired["levelIndicesToRepeat"] = c.list;
        EXPECT_EQ(Read(File()), repaired.dump()) << "the usable fields are what the file holds now";
        ASSERT_EQ(Warnings(), 1) << c.bytes;
        EXPECT_THAT(log.Lines()[0].message, testing::HasSubstr(File().string()));
        EXPECT_THAT(log.Lines()[0].message, testing::HasSubstr("usable fields"));
        for (const std::string& reason : c.reasons) {
            EXPECT_THAT(log.Lines()[0].message, testing::HasSubstr(reason)) << c.bytes;
        }
    }
}

TEST_F(ProgressStoreTest, AnythingButASmallRegularFileIsKeptAsideWithoutBlocking) {
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero never comes to an end,
    // so a plain read of either would hang. The last case is valid JSON of 20 bytes followed by
    // 1048576 spaces, and is refused for its size alone.
    const std::vector<std::pair<std::string, std::function<void()>>> cases{
        {"a FIFO", [this] { ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0); }},
        {"a device", [this] { std::filesystem::create_symlink("/dev/zero", File()); }},
        {"a directory", [this] { std::filesystem::create_directory(File()); }},
        {"more than 1048576 bytes", [this] { Write(R"({"currentLevelNo":7})" + std::string(1 << 20, ' ')); }},
    };
    for (const auto& [reason, make] : cases) {
        SCOPED_TRACE(reason);
        log.Clear();
        // Clears away the fresh record that the case before left, since mkfifo, the link and the
        // directory all need the name to be free. On the first pass there is nothing to remove,
        // which is no error.
        std::filesystem::remove(File());
        make();
        std::optional<LevelSaveManager> store;
        // The optional stays empty unless Open returns, so the assertion below shows that the
        // store was really opened before its values are read.
        testing_support::ExpectNeverBlocksOn(File(), [&store] { store = Open(); });
        ASSERT_TRUE(store.has_value());
        EXPECT_EQ(store->CurrentLevelNo(), 1);
        EXPECT_EQ(Read(File()), FreshRecord);
        // In the device case the copy is a symbolic link. symlink_status looks at the link itself
        // and does not follow it to its target.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(Aside())));
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, reason), 1);
    }
}

TEST_F(ProgressStoreTest, AFileThatCannotBeReadIsLeftInPlaceAndNoSaveOfTheRunReplacesIt) {
    const std::string progress = R"({"currentLevelIndex":2,"currentLevelNo":14,"levelIndicesToRepeat":[1]})";
    Write(progress);
    std::filesystem::permissions(File(), std::filesystem::perms::none);
    {
        // The inner block ends both the store and this guard before the permissions are given
        // back.
        const testing_support::FileAccessAsOwner asOwner;
        LevelSaveManager store = Open();
        EXPECT_EQ(store.CurrentLevelNo(), 1) << "play goes on from the fresh record";
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "Permission denied"), 1);
        // Memory still follows the calls, to 2 and then back to 1, but the file does not. SaveData
        // and ClearData each try to write, which makes the two warnings counted below.
        store.SetCurrentLevelNo(2);
        store.SaveData();
        store.ClearData();
        EXPECT_EQ(store.CurrentLevelNo(), 1);
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "Progress not saved"), 2);
    }
    std::filesystem::permissions(File(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The same bytes as before and no copy aside: a refused read says nothing about the content,
    // so the file must not be treated as corrupt.
    EXPECT_EQ(Read(File()), progress);
    EXPECT_FALSE(std::filesystem::exists(Aside()));
    EXPECT_EQ(Open().CurrentLevelNo(), 14) << "a later run that can read the file plays on from it";
}

TEST_F(ProgressStoreTest, AFailedWriteIsAWarningAndTheRecordInMemoryStays) {
    LevelSaveManager store = Open();
    store.SetCurrentLevelNo(6);
    // The data directory disappears under the game (a removed card, a full or read-only disk).
    std::filesystem::remove_all(directory.Path());
    // The failed write must not throw or reset anything, so that play can go on with the number 6.
    store.SaveData();
    EXPECT_EQ(store.CurrentLevelNo(), 6);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, File().string()), 1);

    // The directory is still gone, so this Init finds no file and cannot create one either. A
    // missing file is no fault by itself, so a single warning is expected, and clearing the log
    // keeps the earlier one out of the count.
    log.Clear();
    LevelSaveManager unwritable = Open();
    EXPECT_EQ(unwritable.CurrentLevelNo(), 1)
        << "a first start that cannot write plays from the fresh record";
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, File().string()), 1)
        << "the write failure, only";
}

TEST_F(ProgressStoreTest, OpeningRemovesTemporaryFilesThatInterruptedSavesLeft) {
    Write(R"({"currentLevelNo":3})");
    // The two names have the same shape and differ only in the file they belong to, so a clean-up
    // that went by the .tmp ending alone would remove both.
    const std::filesystem::path leftover = directory / ".level.dat.4242.0.tmp";
    const std::filesystem::path unrelated = directory / ".prefs.json.4242.0.tmp";
    std::ofstream(leftover) << R"({"currentLev)";
    std::ofstream(unrelated) << "{";
    // The number comes from level.dat; the half-written text in the leftover is not used.
    EXPECT_EQ(Open().CurrentLevelNo(), 3);
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_TRUE(std::filesystem::exists(unrelated)) << "other files' temporaries are theirs to clean";
}

} // namespace
