/*
 * Replays kept fuzz inputs as ordinary tests. Each target pairs a folder with the function that
 * reads its bytes, and the one parameterised test runs once per target. A new file in a folder
 * needs no code change, while a new target needs an entry in the list below.
 */
#include "fuzz/FuzzInputs.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

struct Target {
    const char* folder;
    void (*run)(std::string_view bytes);
};

class FuzzRegressionTest : public testing::TestWithParam<Target> {};

// Each kept input must now be handled as promised: no exception escapes, and
// the sanitizers of the test build catch anything worse.
TEST_P(FuzzRegressionTest, EveryKeptInputIsHandled) {
    const std::filesystem::path folder =
        std::filesystem::path(LODESTONE_FUZZ_REGRESSIONS_DIR) / GetParam().folder;
    // Stops here on a missing folder, since directory_iterator would throw; an empty folder
    // passes.
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().filename() == "README" ||
            entry.path().filename().string().starts_with(".")) {
            continue;
        }
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        // An empty file sets the stream's failbit here, but str() still returns an empty string,
        // so that case runs too.
        bytes << in.rdbuf();
        EXPECT_NO_THROW(GetParam().run(bytes.str()));
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressionTest,
                         testing::Values(Target{"progress", fuzz_inputs::ReadProgress},
                                         Target{"preferences", fuzz_inputs::ReadPreferences},
                                         Target{"assets", fuzz_inputs::LoadAsset},
                                         Target{"input", fuzz_inputs::ReadInputScript},
                                         Target{"recording", fuzz_inputs::ReadRecording},
                                         Target{"navmesh", fuzz_inputs::LoadNavMesh}),
                         [](const testing::TestParamInfo<Target>& info) {
                             // The folder becomes part of the test's name, so it must be unique
                             // and hold only letters, digits and underscores.
                             return std::string(info.param.folder);
                         });

} // namespace
