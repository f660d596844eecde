/*
 * Checks where the engine keeps its files: how the default path is derived from the environment,
 * how a directory is chosen and created, and how a subfolder is claimed. The chosen directory is
 * state shared by the whole process, so the tests that rely on it call DataDirectory::Use first.
 * ScopedVariable does the same job for environment variables, restoring them when its scope ends.
 */
#include "engine/core/DataDirectory.h"

#include "engine/core/Log.h"
#include "tests/support/TemporaryDirectory.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using testing_support::TemporaryDirectory;

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one scope and puts it back after.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name(name) {
        // Copied into a string at once, because the pointer from getenv may become invalid when
        // the variable is set below.
        if (const char* old = std::getenv(name)) {
            saved = old;
        }
        Apply(value);
    }
    // An empty saved value means that the variable did not exist before, so it is removed again
    // rather than set to an empty text.
    ~ScopedVariable() { Apply(saved); }
    // A copy would restore the variable a second time, possibly after someone else had changed it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name;
    std::optional<std::string> saved;
};

TEST(DataDirectory, DefaultFollowsTheXdgRules) {
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        fs::path expected;
    };
    // An empty or relative XDG_DATA_HOME counts as not set, so HOME decides. With neither usable,
    // the result is a relative path: "./data" without HOME gives some-game-data.
    const Case cases[] = {
        {"/data", "/home/player", "/data/some-game"},
        {"", "/home/player", "/home/player/.local/share/some-game"},
        {"relative/data", "/home/player", "/home/player/.local/share/some-game"},
        {"./data", std::nullopt, "some-game-data"},
        {std::nullopt, "/home/player", "/home/player/.local/share/some-game"},
        {std::nullopt, std::nullopt, "some-game-data"},
    };
    for (const Case& c : cases) {
        // Both variables are set in each case, so the machine's own environment cannot influence
        // the result.
        ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(DataDirectory::DefaultPath("some-game"), c.expected);
    }
}

TEST(DataDirectory, UseCreatesNestedDirectories) {
    TemporaryDirectory dir;
    const fs::path chosen = dir / "a" / "b" / "c";
    ASSERT_TRUE(DataDirectory::Use(chosen));
    EXPECT_TRUE(fs::is_directory(chosen));
    EXPECT_EQ(DataDirectory::Path(), chosen);
    EXPECT_EQ(DataDirectory::File("prefs.json"), chosen / "prefs.json");
    EXPECT_TRUE(DataDirectory::Use(chosen)) << "an existing directory is fine";
}

TEST(DataDirectory, AnUnusableDirectoryIsAnErrorNamingItAndLeavesTheChoiceAsItWas) {
    TemporaryDirectory dir;
    ASSERT_TRUE(DataDirectory::Use(dir / "chosen"));
    std::ofstream(dir / "plain") << "x";
    // The first path is itself a file, and the second would need a directory below that file, so
    // neither can be created.
    for (const fs::path& bad : {dir / "plain", dir / "plain" / "below"}) {
        const Result<void> used = DataDirectory::Use(bad);
        ASSERT_FALSE(used) << bad;
        EXPECT_THAT(used.Error().message, testing::HasSubstr(bad.string()));
        // A failed call must leave the earlier choice in force, or later files would go to an
        // unusable place.
        EXPECT_EQ(DataDirectory::Path(), dir / "chosen");
    }
}

// A folder the game writes into (screenshots) is its own: files put there
// never land outside the data directory through a link.
TEST(DataDirectory, AFolderOfItsOwnReplacesALinkAndRefusesAFile) {
    struct Case {
        std::string description;
        // Makes what is found at `name`; `outside` is a folder elsewhere that must stay as it is.
        std::function<void(const fs::path& name, const fs::path& outside)> make;
        bool usable;
        // Replacing a link is reported with one warning, whether or not the link leads anywhere;
        // the other cases are silent.
        int warnings;
    };
    const std::vector<Case> cases{
        {"nothing", [](const fs::path&, const fs::path&) {}, true, 0},
        {"the folder", [](const fs::path& name, const fs::path&) { fs::create_directory(name); }, true, 0},
        {"a link to a folder elsewhere",
         [](const fs::path& name, const fs::path& outside) { fs::create_directory_symlink(outside, name); },
         true, 1},
        {"a dangling link",
         [](const fs::path& name, const fs::path&) { fs::create_symlink("/nonexistent", name); }, true, 1},
        {"a file", [](const fs::path& name, const fs::path&) { std::ofstream(name) << "mine"; }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        TemporaryDirectory dir;
        const fs::path outside = dir / "elsewhere";
        fs::create_directory(outside);
        std::ofstream(outside / "precious.txt") << "precious";
        // Comes before the case's own setup, which needs the data directory to exist.
        EXPECT_TRUE(DataDirectory::Use(dir / "data"));
        const fs::path name = dir / "data" / "screenshots";
        c.make(name, outside);
        // Starts after the setup, so the warnings counted are those of the call to Folder.
        LogCapture log;
        const Result<fs::path> folder = DataDirectory::Folder("screenshots");
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, "was a symbolic link"), c.warnings);
        // Still exactly one entry: nothing was added through the link, and removing the link did
        // not empty the folder behind it.
        EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
        EXPECT_TRUE(fs::exists(outside / "precious.txt"));
        if (c.usable) {
            ASSERT_TRUE(folder) << folder.Error().message;
            EXPECT_EQ(*folder, name);
            // symlink_status does not follow links, so a link to a directory would fail here,
            // while a plain is_directory(name) would accept it.
            EXPECT_TRUE(fs::is_directory(fs::symlink_status(name)));
        } else {
            ASSERT_FALSE(folder);
            EXPECT_THAT(folder.Error().message, testing::HasSubstr(name.string()));
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name))) << "left alone";
        }
    }
}

} // namespace
} // namespace engine
