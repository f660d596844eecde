/*
 * Forks a child that saves progress records without pause, kills it with SIGKILL after a random
 * delay, and checks that level.dat then holds exactly one whole record, no older than the one
 * found after the kill before. A record's number is enough to rebuild its full text, so the parent
 * can compare bytes as well as parse them. Each child goes on from the number it finds in the
 * file, which makes the rounds one rising sequence. At the end the parent opens the store itself
 * and expects the same number, a silent log and no other file in the directory.
 */
#include "engine/core/DataDirectory.h"
#include "engine/json/Json.h"
#include "engine/core/Log.h"
#include "game/frame/LevelSaveManager.h"
#include "tests/support/TemporaryDirectory.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The list that goes with level number `no`: long for odd numbers, so that
// writing it takes a while, short for even ones.
std::vector<int> ListFor(int no) {
    std::vector<int> list(no % 2 == 1 ? 4000 : 3);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The list counts up from the level number and wraps after 96: number 2 gives 2, 3, 4.
        // Neighbouring records thus differ in content as well as in length.
        list[i] = static_cast<int>((static_cast<std::size_t>(no) + i) % 97);
    }
    return list;
}

// Must give the same bytes as SaveData does for these values, since the test compares the file
// with it as text. The index follows from the number just as in SaveForever: number 7 goes with
// index 2.
std::string RecordText(int no) {
    engine::Json record;
    record["currentLevelIndex"] = no % 5;
    record["currentLevelNo"] = no;
    record["levelIndicesToRepeat"] = ListFor(no);
    return record.dump();
}

// Runs in the forked child until it is killed: one save after another, each
// a record that can be told apart from its neighbours. Says on `ready` when
// the first one is written.
[[noreturn]] void SaveForever(int ready) {
    // An exception must not climb back into the child's copy of the test. The handler leaves
    // through _exit, which skips the exit handlers and buffered output inherited from the parent.
    try {
        TarvelCore::Save::LevelSaveManager store;
        store.Init();
        for (int no = store.CurrentLevelNo() + 1;; ++no) {
            store.SetCurrentLevelIndex(no % 5);
            store.SetCurrentLevelNo(no);
            store.SetLevelIndicesToRepeat(ListFor(no));
            store.SaveData();
            // Comes after SaveData, so the parent's read returns only when one save is complete.
            // Setting ready to -1 makes the later passes skip the closed pipe.
            if (ready >= 0) {
                const char signal = 1;
                (void)!::write(ready, &signal, 1);
                ::close(ready);
                ready = -1;
            }
        }
    } catch (...) {
        ::_exit(2);
    }
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

TEST(ProgressSaveCrashTest, KillingTheGameWhileItSavesAlwaysLeavesTheOldOrTheNewRecord) {
    engine::Log::SetConsoleEnabled(false);
    testing_support::TemporaryDirectory directory;
    EXPECT_TRUE(engine::DataDirectory::Use(directory.Path()));
    const std::filesystem::path file = directory / "level.dat";
    // The unnamed stream is destroyed at the end of the statement, so the file is flushed and
    // closed before the first fork.
    std::ofstream(file, std::ios::binary) << RecordText(1);

    std::mt19937 delays(7);
    int previousNo = 1;
    int advanced = 0;
    constexpr int kills = 100;
    for (int kill = 0; kill < kills; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            SaveForever(ready[1]);
        }
        ::close(ready[1]);
        // Kill at a random moment once the child has begun saving.
        char signal = 0;
        // The parent has closed its own write end, so a child that dies before its first save
        // makes this read return 0 and the assertion fail, where it would otherwise wait for ever.
        ASSERT_EQ(::read(ready[0], &signal, 1), 1);
        ::close(ready[0]);
        ::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(delays));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that caught an exception exits with code 2, which is no signal, and so is
        // reported here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself with status " << status;

        const std::string text = ReadAll(file);
        // With exceptions turned off, broken text gives a value that is not an object, and the
        // assertion below can print the kill's number and the text.
        const engine::Json parsed = engine::Json::parse(text, nullptr, false);
        ASSERT_TRUE(parsed.is_object() && parsed.contains("currentLevelNo"))
            << "after kill " << kill << ": " << text;
        const int no = parsed["currentLevelNo"].get<int>();
        ASSERT_EQ(text, RecordText(no)) << "after kill " << kill << " the file is not one whole record";
        ASSERT_GE(no, previousNo) << "a kill never brings back an older record";
        advanced += no > previousNo ? 1 : 0;
        previousNo = no;
    }
    EXPECT_GT(advanced, kills / 2) << "most kills should land while records are being saved";

    engine::LogCapture log;
    TarvelCore::Save::LevelSaveManager store;
    store.Init();
    EXPECT_EQ(store.CurrentLevelNo(), previousNo);
    EXPECT_TRUE(log.Lines().empty());
    // A killed save can leave its temporary file behind. The directory is listed after Init
    // because opening the store is what removes such files.
    for (const auto& entry : std::filesystem::directory_iterator(directory.Path())) {
        EXPECT_EQ(entry.path().filename(), "level.dat")
            << "only the record is left once the store is reopened";
    }
}

} // namespace
