/*
 * Moves unusable files aside and checks which copies survive, under which names, and what is
 * reported when the move fails. The newest copy takes the plain ".corrupt" name and older ones
 * move up a number, until the oldest is dropped.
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
    // Two rounds more than the number of copies kept, so the two oldest, "bad 0" and "bad 1", must
    // be gone at the end.
    constexpr int starts = KeptAsideCopies + 2;
    for (int start = 0; start < starts; ++start) {
        ASSERT_FALSE(WriteFileAtomically(file, fmt::format("bad {}", start)).has_value());
        const KeptAside kept = KeepAside(file);
        ASSERT_FALSE(kept.error.has_value()) << kept.error->message;
        EXPECT_EQ(kept.aside, dir / "level.dat.corrupt");
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_EQ(ReadWholeFile(dir / "level.dat.corrupt").contents, fmt::format("bad {}", starts - 1));
    for (int number = 1; number < KeptAsideCopies; ++number) {
        // Higher numbers are older: with five copies kept there would be seven rounds, leaving
        // "bad 6" without a number, "bad 5" as 1 and "bad 2" as 4.
        EXPECT_EQ(ReadWholeFile(dir / fmt::format("level.dat.corrupt.{}", number)).contents,
                  fmt::format("bad {}", starts - 1 - number));
    }
    EXPECT_FALSE(fs::exists(dir / fmt::format("level.dat.corrupt.{}", KeptAsideCopies)));
    // Counts everything in the folder, so a leftover temporary file would fail the test too.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), KeptAsideCopies);
}

TEST(KeepAside, AFileThatCannotBeMovedStaysAndTheErrorNamesIt) {
    TemporaryDirectory dir;
    const KeptAside kept = KeepAside(dir / "absent.dat");
    ASSERT_TRUE(kept.error.has_value());
    EXPECT_NE(kept.error->message.find((dir / "absent.dat").string()), std::string::npos);
}

} // namespace
} // namespace engine
