/*
 * Checks that WriteFileAtomically either replaces a file completely or changes nothing, and that
 * ReadWholeFile reports why a file cannot be read. The failing writes are provoked through real
 * file system states, and the tests compare directory listings, old contents and the counter of
 * completed writes before and after. Helpers wrap the two functions so that setup steps fail
 * loudly. Permissions and limits are changed just around the call under test and put back before
 * the checks.
 */
#include "engine/core/AtomicFile.h"

#include "tests/support/FileAccessAsOwner.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/NeverBlocks.h"
#include "tests/support/TemporaryDirectory.h"

#include <csignal>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using testing_support::FileSizeLimit;
using testing_support::TemporaryDirectory;

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Every path under `root`, so a test can see that a failed write left nothing behind.
std::set<fs::path> Listing(const fs::path& root) {
    // A set makes two listings comparable whatever order the directory is walked in, and relative
    // paths keep failure messages short.
    std::set<fs::path> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        paths.insert(fs::relative(entry.path(), root));
    }
    return paths;
}

void ExpectWritten(const fs::path& file, std::string_view contents) {
    const Result<void> written = WriteFileAtomically(file, contents);
    // A failed ASSERT leaves only this helper, so the calling test carries on and its later checks
    // still run.
    ASSERT_TRUE(written) << written.Error().message;
}

std::string Contents(const fs::path& file) {
    const Result<std::string, ReadError> read = ReadWholeFile(file);
    // The placeholder turns a failed read into an ordinary mismatch in the caller's comparison.
    return read ? *read : "<unreadable>";
}

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporaries) {
    TemporaryDirectory dir;
    const fs::path file = dir / "data.bin";
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end. The six bytes are a, 0, b, newline, c and 0xff.
    const std::string binary("a\0b\nc\xff", 6);
    const std::uint64_t writesBefore = CompletedFileWrites();
    ExpectWritten(file, "a first version that is longer than the next");
    // The shorter contents would leave a tail of the first version behind if the file were
    // overwritten in place.
    ExpectWritten(file, binary);
    const Result<std::string, ReadError> read = ReadWholeFile(file);
    ASSERT_TRUE(read) << read.Error().message;
    EXPECT_EQ(*read, binary);
    ExpectWritten(file, "");
    EXPECT_EQ(Contents(file), "");
    EXPECT_EQ(Listing(dir.Path()), std::set<fs::path>{"data.bin"});
    // The browser build copies the data directory to its storage once the count moves.
    EXPECT_EQ(CompletedFileWrites(), writesBefore + 3);
}

TEST(AtomicFile, WriteFailuresNameFileAndCauseAndChangeNothing) {
    struct Case {
        const char* name;
        // Prepares the obstacle inside the case's own folder and returns the path to write to.
        std::function<fs::path(const fs::path& root)> arrange;
        const char* cause;
    };
    const Case cases[] = {
        {"missing directory", [](const fs::path& root) { return root / "absent" / "file.txt"; },
         "No such file or directory"},
        {"parent is a file",
         [](const fs::path& root) {
             std::ofstream(root / "plain") << "x";
             return root / "plain" / "file.txt";
         },
         "Not a directory"},
        // Fails only at the rename, after the temporary file was written.
        {"target is a directory",
         [](const fs::path& root) {
             fs::create_directories(root / "taken" / "inner");
             return root / "taken";
         },
         "Is a directory"},
    };
    TemporaryDirectory dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path root = dir / c.name;
        fs::create_directory(root);
        const fs::path target = c.arrange(root);
        // Taken after the obstacle is in place, so any difference later comes from the write
        // itself.
        const std::set<fs::path> before = Listing(root);
        const std::uint64_t writesBefore = CompletedFileWrites();

        const Result<void> written = WriteFileAtomically(target, "new");
        // Failed writes must not move the count, or those who watch it would act on a change that
        // never happened.
        EXPECT_EQ(CompletedFileWrites(), writesBefore);

        ASSERT_FALSE(written);
        EXPECT_THAT(written.Error().message, HasSubstr(target.string()));
        EXPECT_THAT(written.Error().message, HasSubstr(c.cause));
        EXPECT_EQ(Listing(root), before);
    }
}

TEST(AtomicFile, FailingMidwayKeepsTheOldFile) {
    TemporaryDirectory dir;
    const fs::path file = dir / "save.json";
    ExpectWritten(file, "old contents");
    Result<void> written;
    {
        // The 4096 bytes run into the limit of 64, so the write fails part of the way through. The
        // inner scope ends the limit before the checks read the file again.
        FileSizeLimit limit(64);
        written = WriteFileAtomically(file, std::string(4096, 'x'));
    }
    ASSERT_FALSE(written);
    EXPECT_THAT(written.Error().message, HasSubstr(file.string()));
    EXPECT_THAT(written.Error().message, HasSubstr("File too large"));
    EXPECT_EQ(Contents(file), "old contents");
    EXPECT_EQ(Listing(dir.Path()), std::set<fs::path>{"save.json"});
}

TEST(AtomicFile, ReadOnlyDirectoryKeepsTheOldFile) {
    TemporaryDirectory dir;
    const fs::path file = dir / "save.json";
    ExpectWritten(file, "old contents");
    // Without write permission on the directory no temporary file can be created in it and nothing
    // renamed, even though the old file itself is still writable.
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    Result<void> written;
    {
        const testing_support::FileAccessAsOwner asOwner;
        written = WriteFileAtomically(file, "new contents");
    }
    // Restored before the first ASSERT, which may leave the test early; the temporary directory
    // could not be emptied without write permission.
    fs::permissions(dir.Path(), fs::perms::owner_all);

    ASSERT_FALSE(written);
    EXPECT_THAT(written.Error().message, HasSubstr(file.string()));
    EXPECT_THAT(written.Error().message, HasSubstr("Permission denied"));
    EXPECT_EQ(Contents(file), "old contents");
    EXPECT_EQ(Listing(dir.Path()), std::set<fs::path>{"save.json"});
}

TEST(AtomicFile, WritingOverASymbolicLinkReplacesTheLinkAndLeavesItsTarget) {
    TemporaryDirectory dir;
    const fs::path target = dir / "elsewhere.txt";
    ExpectWritten(target, "not the game's");
    fs::create_symlink(target, dir / "save.json");
    ExpectWritten(dir / "save.json", "new contents");
    // A rename puts the new file in place of the link's own name and does not follow it.
    EXPECT_FALSE(fs::is_symlink(dir / "save.json"));
    EXPECT_EQ(Contents(dir / "save.json"), "new contents");
    EXPECT_EQ(Contents(target), "not the game's");
}

struct ReadFailureCase {
    std::string name;
    // Creates the thing to be read at the given path, or nothing for the absent file.
    std::function<void(const fs::path&)> make;
    std::string cause;
    // Expected to be true where the path holds something that cannot serve as the file, such as a
    // folder, a device or too much data, and false where it is absent or access is denied.
    bool unusable;
};

TEST(AtomicFile, ReadFailuresNameFileAndCauseAndNeverBlockOrReadWithoutBound) {
    TemporaryDirectory dir;
    // The large file has 17 bytes, one more than allowed, which pins down the exact edge.
    constexpr std::uintmax_t limit = 16;
    const std::vector<ReadFailureCase> cases{
        {"absent.txt", [](const fs::path&) {}, "No such file or directory", false},
        {"unreadable.txt",
         [](const fs::path& path) {
             ExpectWritten(path, "{}");
             fs::permissions(path, fs::perms::none);
         },
         "Permission denied", false},
        {"folder", [](const fs::path& path) { fs::create_directory(path); }, "is a directory", true},
        {"fifo", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "is a FIFO", true},
        {"endless", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }, "is a device", true},
        {"large.txt", [](const fs::path& path) { ExpectWritten(path, std::string(limit + 1, 'x')); },
         "more than 16 bytes", true},
        {"loop", [](const fs::path& path) { fs::create_symlink(path, path); }, "Too many levels", true},
    };
    for (const ReadFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / c.name;
        c.make(path);
        // Lives outside the callback so that the result outlasts it; if it is still empty
        // afterwards, the callback never ran to its end.
        std::optional<Result<std::string, ReadError>> read;
        // Opening a FIFO to read normally waits for a writer, and /dev/zero never ends, so a
        // careless read would hang here instead of failing.
        testing_support::ExpectNeverBlocksOn(path, [&] {
            const testing_support::FileAccessAsOwner asOwner;
            read = ReadWholeFile(path, limit);
        });
        ASSERT_TRUE(read.has_value());
        ASSERT_FALSE(*read);
        EXPECT_THAT(read->Error().message, HasSubstr(path.string()));
        EXPECT_THAT(read->Error().message, HasSubstr(c.cause));
        EXPECT_THAT(read->Error().cause, HasSubstr(c.cause));
        // The cause leaves the path out, so a caller that names the file itself does not repeat
        // it.
        EXPECT_THAT(read->Error().cause, testing::Not(HasSubstr(path.string())));
        EXPECT_EQ(read->Error().unusable, c.unusable);
    }
}

TEST(AtomicFile, ReadsAFileUpToTheLimitAndThroughALink) {
    TemporaryDirectory dir;
    ExpectWritten(dir / "full.txt", std::string(16, 'x'));
    // Reading follows a link to a regular file, in contrast to writing, which replaces the link.
    fs::create_symlink(dir / "full.txt", dir / "link.txt");
    EXPECT_EQ(Contents(dir / "full.txt"), std::string(16, 'x'));
    EXPECT_EQ(Contents(dir / "link.txt"), std::string(16, 'x'));
}

} // namespace
} // namespace engine
