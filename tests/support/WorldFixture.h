#pragma once

#include "engine/core/Log.h"
#include "engine/core/Module.h"
#include "engine/core/World.h"
#include "tests/support/TemporaryDirectory.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace testing_support {

// A fresh headless world per test, with the log captured and kept off the console.
class WorldFixture : public ::testing::Test {
protected:
    // A world of the core and assets modules, or of `modules`.
    WorldFixture();
    explicit WorldFixture(const engine::ModuleTable& modules);
    ~WorldFixture() override;

    // Advances `count` frames of 1/60 s.
    void StepFrames(int count, float frameSeconds = 1.0f / 60.0f);
    void StepSeconds(float seconds) { world->StepSeconds(seconds); }

    engine::LogCapture log;
    std::unique_ptr<engine::World> world;
};

} // namespace testing_support
