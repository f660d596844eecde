/*
 * Builds a world for each test after registering the asset types, and steps it frame by frame.
 */
#include "tests/support/WorldFixture.h"

#include "engine/assets/AssetTypes.h"

namespace testing_support {

WorldFixture::WorldFixture() {
    engine::Log::SetConsoleEnabled(false);
    engine::RegisterAssetTypes();
    world = std::make_unique<engine::World>();
}

WorldFixture::~WorldFixture() {
    // Destroys the world while the log capture still exists.
    world.reset();
}

void WorldFixture::StepFrames(int count, float frameSeconds) {
    for (int i = 0; i < count; ++i) {
        world->Step(frameSeconds);
    }
}

} // namespace testing_support
