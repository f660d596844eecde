/*
 * Checks that opening a file for writing ends with a regular file at the given name and leaves
 * alone whatever a link there led to. Each case puts something at the name in a fresh directory,
 * opens it, writes a line, then reads back both the name and a bystander file. The last test
 * follows the same rule through Log, where the replacement also shows up as a warning.
 */
#include "engine/core/PlainFile.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "tests/support/NeverBlocks.h"
#include "tests/support/TemporaryDirectory.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

using testing_support::TemporaryDirectory;

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// A failed read becomes a marker text, so a comparison fails with something readable instead of
// dereferencing an error.
std::string Contents(const fs::path& file) {
    const Result<std::string, ReadError> read = ReadWholeFile(file);
    return read ? *read : "<unreadable>";
}

void Put(const fs::path& file, std::string_view contents) {
    ASSERT_TRUE(WriteFileAtomically(file, contents));
}

struct FoundAtTheName {
    std::string description;
    // Makes what is found at `name`; `outside` is a file that must stay as it is.
    std::function<void(const fs::path& name, const fs::path& outside)> make;
    // The text Replaced() must return; empty when nothing stood at the name.
    std::string replaced;
};

// Whatever sits at the name, the writes land in a regular file of its own
// there, and nothing it pointed at is opened, emptied or written.
TEST(PlainFile, WritesOnlyEverReachARegularFileAtTheName) {
    // The hard link shares its data with the outside file, so writing or truncating in place would
    // change both, and a check for symbolic links would not notice. Opening a FIFO to write
    // normally waits for a reader, which is why Open runs under ExpectNeverBlocksOn.
    const std::vector<FoundAtTheName> cases{
        {"nothing", [](const fs::path&, const fs::path&) {}, ""},
        {"a link to a file elsewhere",
         [](const fs::path& name, const fs::path& outside) { fs::create_symlink(outside, name); },
         "a symbolic link"},
        {"a dangling link",
         [](const fs::path& name, const fs::path&) { fs::create_symlink("/nonexistent", name); },
         "a symbolic link"},
        {"a second hard link",
         [](const fs::path& name, const fs::path& outside) { fs::create_hard_link(outside, name); },
         "a file with other hard links"},
        {"a FIFO", [](const fs::path& name, const fs::path&) { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); },
         "a FIFO"},
    };
    // Both modes expect the same result: even Append must start a new file here, giving "line\n"
    // and not "preciousline\n" for the hard link.
    for (const PlainFile::Mode mode : {PlainFile::Mode::Truncate, PlainFile::Mode::Append}) {
        for (const FoundAtTheName& c : cases) {
            SCOPED_TRACE(c.description);
            TemporaryDirectory dir;
            const fs::path outside = dir / "outside.txt";
            const fs::path name = dir / "log.txt";
            Put(outside, "precious");
            c.make(name, outside);
            // Filled from inside the lambda, so it starts empty; the outer check shows that Open
            // returned, the next one that it succeeded.
            std::optional<Result<PlainFile>> file;
            testing_support::ExpectNeverBlocksOn(name, [&] { file = PlainFile::Open(name, mode); });
            ASSERT_TRUE(file.has_value());
            ASSERT_TRUE(*file) << (*file).Error().message;
            EXPECT_EQ((*file)->Replaced(), c.replaced);
            EXPECT_TRUE((*file)->Write("line\n"));
            EXPECT_EQ(Contents(name), "line\n");
            EXPECT_FALSE(fs::is_symlink(name));
            EXPECT_EQ(Contents(outside), "precious");
        }
    }
}

TEST(PlainFile, TruncateStartsEmptyAppendKeepsAndADirectoryIsRefused) {
    TemporaryDirectory dir;
    Put(dir / "a.txt", "old\n");
    // The opened file is a temporary that is gone at the end of the statement, before the contents
    // are read back.
    EXPECT_TRUE(PlainFile::Open(dir / "a.txt", PlainFile::Mode::Append)->Write("new\n"));
    EXPECT_EQ(Contents(dir / "a.txt"), "old\nnew\n");
    EXPECT_TRUE(PlainFile::Open(dir / "a.txt", PlainFile::Mode::Truncate)->Write("only\n"));
    EXPECT_EQ(Contents(dir / "a.txt"), "only\n");

    fs::create_directory(dir / "folder");
    const Result<PlainFile> folder = PlainFile::Open(dir / "folder", PlainFile::Mode::Truncate);
    ASSERT_FALSE(folder);
    EXPECT_THAT(folder.Error().message, HasSubstr((dir / "folder").string()));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

TEST(PlainFile, TheLogFileReplacesALinkWithAWarningAndLeavesItsTarget) {
    TemporaryDirectory dir;
    Put(dir / "system.conf", "precious");
    fs::create_symlink(dir / "system.conf", dir / "log.txt");
    // Must exist before OpenFile, because the warning about the link is raised while opening.
    LogCapture log;
    Log::SetConsoleEnabled(false);
    Log::OpenFile(dir / "log.txt");
    Log::Info("a line");
    // Closing first keeps the check below independent of when Log flushes its lines.
    Log::CloseFile();
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(Contents(dir / "system.conf"), "precious");
    EXPECT_FALSE(fs::is_symlink(dir / "log.txt"));
    EXPECT_THAT(Contents(dir / "log.txt"), HasSubstr("a line"));
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "a symbolic link"), 1);
}

} // namespace
} // namespace engine
