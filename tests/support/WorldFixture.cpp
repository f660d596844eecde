/*
 * Builds the world a test runs in from a module table, with console logging switched off first,
 * and steps it frame by frame.
 */
#include "tests/support/WorldFixture.h"

#include "engine/assets/AssetsModule.h"

namespace testing_support {

WorldFixture::WorldFixture() : WorldFixture(engine::ModuleTable{engine::AssetsModule()}) {}

WorldFixture::WorldFixture(const engine::ModuleTable& modules) {
    engine::Log::SetConsoleEnabled(false);
    world = std::make_unique<engine::World>(modules);
}

WorldFixture::~WorldFixture() {
    // The log capture is still alive while the world shuts down.
    world.reset();
}

void WorldFixture::StepFrames(int count, float frameSeconds) {
    for (int i = 0; i < count; ++i) {
        world->Step(frameSeconds);
    }
}

} // namespace testing_support
