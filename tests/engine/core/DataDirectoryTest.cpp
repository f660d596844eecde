#include "engine/core/DataDirectory.h"

#include "tests/support/TemporaryDirectory.h"

#include <cstdlib>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>

using testing_support::TemporaryDirectory;

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one scope and puts it back after.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name(name) {
        if (const char* old = std::getenv(name)) {
            saved = old;
        }
        Apply(value);
    }
    ~ScopedVariable() { Apply(saved); }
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
    const char* name;
    std::optional<std::string> saved;
};

TEST(DataDirectory, DefaultFollowsTheXdgRules) {
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/data", "/home/player", "/data/lodestone"},
        {"", "/home/player", "/home/player/.local/share/lodestone"},
        {std::nullopt, "/home/player", "/home/player/.local/share/lodestone"},
        {std::nullopt, std::nullopt, "lodestone-data"},
    };
    for (const Case& c : cases) {
        ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(DataDirectory::DefaultPath(), c.expected);
    }
}

TEST(DataDirectory, UseCreatesNestedDirectories) {
    TemporaryDirectory dir;
    const fs::path chosen = dir / "a" / "b" / "c";
    DataDirectory::Use(chosen);
    EXPECT_TRUE(fs::is_directory(chosen));
    EXPECT_EQ(DataDirectory::Path(), chosen);
    EXPECT_EQ(DataDirectory::File("prefs.json"), chosen / "prefs.json");
    EXPECT_NO_THROW(DataDirectory::Use(chosen)) << "an existing directory is fine";
}

TEST(DataDirectory, UnusableDirectoryThrowsNamingIt) {
    TemporaryDirectory dir;
    std::ofstream(dir / "plain") << "x";
    for (const fs::path& bad : {dir / "plain", dir / "plain" / "below"}) {
        try {
            DataDirectory::Use(bad);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(bad.string()));
        }
    }
}

} // namespace
} // namespace engine
