/*
 * Checks that an unusable file is moved aside under a ".corrupt" name, that earlier copies are
 * renumbered behind it up to a fixed number, and that a failed move is reported with the file's
 * path.
 */
#include "engine/core/KeepAside.h"

#include "engine/core/AtomicFile.h"
#include "tests/support/TemporaryDirectory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

using testing_support::TemporaryDirectory;

namespace engine {
namespace {

namespace fs = std::filesystem;

// Start after start finds another unusable file: each is kept, newest as
// ".corrupt", and only copies beyond the handful are dropped, oldest first.
TEST(KeepAside, KeepsEarlierCopiesNumberedAndDropsTheOldestBeyondAHandful) {
    TemporaryDirectory dir;
    const fs::path file = dir / "level.dat";
    // Two starts more than there are copies to keep, so the two oldest, "bad 0" and "bad 1", must
    // be gone at the end.
    constexpr int starts = KeptAsideCopies + 2;
    for (int start = 0; start < starts; ++start) {
        ASSERT_TRUE(WriteFileAtomically(file, fmt::format("bad {}", start)));
        const Result<fs::path> kept = KeepAside(file);
        ASSERT_TRUE(kept) << kept.Error().message;
        // The newest copy gets the plain name each time, so the earlier ones have to be shifted
        // before it is moved in.
        EXPECT_EQ(*kept, dir / "level.dat.corrupt");
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_EQ(*ReadWholeFile(dir / "level.dat.corrupt"), fmt::format("bad {}", starts - 1));
    for (int number = 1; number < KeptAsideCopies; ++number) {
        // A higher number means an older copy: number 1 holds the last start but one, and the
        // highest number holds "bad 2".
        EXPECT_EQ(*ReadWholeFile(dir / fmt::format("level.dat.corrupt.{}", number)),
                  fmt::format("bad {}", starts - 1 - number));
    }
    EXPECT_FALSE(fs::exists(dir / fmt::format("level.dat.corrupt.{}", KeptAsideCopies)));
    // The plain copy and the numbered ones make up the whole directory, so neither the original
    // nor a temporary file from writing is left over.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), KeptAsideCopies);
}

TEST(KeepAside, AFileThatCannotBeMovedStaysAndTheErrorNamesIt) {
    TemporaryDirectory dir;
    const Result<fs::path> kept = KeepAside(dir / "absent.dat");
    ASSERT_FALSE(kept);
    EXPECT_NE(kept.Error().message.find((dir / "absent.dat").string()), std::string::npos);
}

} // namespace
} // namespace engine
