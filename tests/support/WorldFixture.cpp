#include "tests/support/WorldFixture.h"

#include "engine/core/CoreTypes.h"

#include <atomic>
#include <unistd.h>

namespace testing_support {

WorldFixture::WorldFixture() {
    engine::Log::SetConsoleEnabled(false);
    engine::RegisterCoreTypes();
    world = std::make_unique<engine::World>();
}

WorldFixture::~WorldFixture() { world.reset(); }

void WorldFixture::StepFrames(int count, float frameSeconds) {
    for (int i = 0; i < count; ++i) {
        world->Step(frameSeconds);
    }
}

TemporaryDirectory::TemporaryDirectory() {
    static std::atomic<int> counter{0};
    path = std::filesystem::temp_directory_path() /
           ("lodestone-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace testing_support
