#include "engine/platform/DebugOverlay.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/FrameImage.h"
#include "tests/support/WorldFixture.h"

#include <cstdlib>
#include <epoxy/gl.h>
#include <memory>

namespace {

// The overlay on a hidden window of SDL's offscreen driver.
class DebugOverlayTest : public testing_support::WorldFixture {
protected:
    DebugOverlayTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::WindowSettings settings;
        settings.hidden = true;
        settings.vsync = false;
        std::string error;
        window = engine::Window::Open(settings, error);
        if (window == nullptr) {
            ADD_FAILURE() << error;
            return;
        }
        overlay = std::make_unique<engine::DebugOverlay>(*window);
    }
    ~DebugOverlayTest() override {
        overlay.reset();
        unsetenv("SDL_VIDEODRIVER");
    }
    // One frame as the app plays it: the controls, then a 1/60 s step.
    void Frame() {
        overlay->BeforeStep(*world);
        StepFrames(1);
    }
    double Now() const { return world->GetTime().Now(); }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::DebugOverlay> overlay;
};

TEST_F(DebugOverlayTest, PauseStepAndSlowMotionDriveGameTimeAndGiveTheGamesScaleBack) {
    ASSERT_NE(overlay, nullptr);
    world->GetTime().SetTimeScale(2.0f);
    Frame();
    double before = Now();
    overlay->SetPaused(true);
    Frame();
    Frame();
    EXPECT_EQ(Now(), before) << "paused";

    overlay->StepOneFrame();
    Frame();
    EXPECT_NEAR(Now() - before, 2.0 / 60.0, 1e-6) << "one frame at the game's own scale";
    before = Now();
    Frame();
    EXPECT_EQ(Now(), before) << "paused again after the single step";

    overlay->SetPaused(false);
    overlay->SetSlowMotion(true);
    Frame();
    EXPECT_NEAR(Now() - before, 2.0 * engine::DebugOverlay::SlowMotionScale / 60.0, 1e-6);
    overlay->SetSlowMotion(false);
    Frame();
    EXPECT_FLOAT_EQ(world->GetTime().TimeScale(), 2.0f);
}

TEST_F(DebugOverlayTest, TheOverlayDrawsOnlyWhileShown) {
    ASSERT_NE(overlay, nullptr);
    const auto draw = [&] {
        glViewport(0, 0, window->PixelWidth(), window->PixelHeight());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        engine::OverlayFrame frame{{}, 10, 1000};
        frame.phases[engine::FramePhase::Update] = 0.004;
        frame.phases[engine::FramePhase::Render] = 0.009;
        overlay->Draw(*world, frame);
        return engine::gl::FrameImage::ReadFramebuffer(window->PixelWidth(), window->PixelHeight());
    };
    const auto litPixels = [](const engine::gl::FrameImage& image) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
            count += image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2] > 30 ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(litPixels(draw()), 0u) << "hidden by default";
    overlay->Toggle();
    draw();
    EXPECT_GT(litPixels(draw()), 20000u) << "the panel covers a good part of the window";
}

} // namespace
