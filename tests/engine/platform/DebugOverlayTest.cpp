/*
 * Drives the debug overlay on a hidden window and checks its two effects: what its time controls
 * do to the world's clock, and what it paints, counted in pixels read back from the framebuffer.
 * The fixture opens the window first and builds the overlay on it, and the GL calls in the tests
 * use the context that window brings. A window that fails to open leaves both pointers null, which
 * is why the tests start by asserting on the overlay.
 */
#include "engine/platform/DebugOverlay.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/FrameImage.h"
#include "tests/support/WorldFixture.h"

#include <cmath>
#include <cstdlib>
#include <epoxy/gl.h>
#include <memory>

namespace {

// The overlay on a hidden window of SDL's offscreen driver.
class DebugOverlayTest : public testing_support::WorldFixture {
protected:
    DebugOverlayTest() {
        // SDL reads this variable when its video part starts, so it has to be set before the
        // window is opened.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::WindowSettings settings;
        settings.hidden = true;
        settings.vsync = false;
        engine::Result<std::unique_ptr<engine::Window>> opened = engine::Window::Open(settings);
        if (!opened) {
            // Fatal assertions cannot be used in a constructor, so the failure is recorded and the
            // null overlay ends the test body at its first assertion.
            ADD_FAILURE() << opened.Error().message;
            return;
        }
        window = std::move(opened).Value();
        overlay = std::make_unique<engine::DebugOverlay>(*window);
    }
    ~DebugOverlayTest() override {
        // Goes explicitly before the window it was built on; the member order would give the same
        // sequence.
        overlay.reset();
        unsetenv("SDL_VIDEODRIVER");
    }
    // One frame as the app plays it: the controls, then a 1/60 s step.
    void Frame() {
        // Must come before the step, so that a pause or a changed scale already holds for the step
        // that follows.
        overlay->BeforeStep(*world);
        StepFrames(1);
    }
    double Now() const { return world->GetTime().Now(); }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::DebugOverlay> overlay;
};

TEST_F(DebugOverlayTest, PauseStepAndSlowMotionDriveGameTimeAndGiveTheGamesScaleBack) {
    ASSERT_NE(overlay, nullptr);
    // A scale other than 1 shows whether the overlay gives back the game's value or merely resets
    // to 1.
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
    // No time passed in the paused frame above, so `before` still holds and the difference is
    // exactly one slowed step.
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
            // The bytes are added as int, so the sum reaches 765 without wrapping. Alpha is left
            // out, as the clear sets it to full.
            count += image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2] > 30 ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(litPixels(draw()), 0u) << "hidden by default";
    overlay->Toggle();
    draw();
    EXPECT_GT(litPixels(draw()), 20000u) << "the panel covers a good part of the window";
}

// A source's lines are asked for only while switched on, and land where the camera sees them.
TEST_F(DebugOverlayTest, SwitchedOnLineSourcesAreDrawnOverTheScene) {
    ASSERT_NE(overlay, nullptr);
    int asked = 0;
    overlay->AddLineSource("edge", [&](engine::World&, std::vector<engine::DebugLine>& lines) {
        ++asked;
        // Clip space is world space for an identity camera: a vertical line near the right edge.
        lines.push_back({{0.9f, -0.9f, 0.5f}, {0.9f, 0.9f, 0.5f}, {1.0f, 0.0f, 1.0f, 1.0f}});
    });
    overlay->Toggle();
    const auto draw = [&] {
        glViewport(0, 0, window->PixelWidth(), window->PixelHeight());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        overlay->Draw(*world, {{}, 10, 1000, engine::Matrix4(1.0f)});
        return engine::gl::FrameImage::ReadFramebuffer(window->PixelWidth(), window->PixelHeight());
    };
    const auto magentaInColumn = [&](const engine::gl::FrameImage& image, int column) {
        int count = 0;
        for (int row = 0; row < image.height; ++row) {
            const std::size_t at = (static_cast<std::size_t>(row) * image.width + column) * 4;
            count += image.rgba[at] > 200 && image.rgba[at + 1] < 60 && image.rgba[at + 2] > 200 ? 1 : 0;
        }
        return count;
    };
    // Clip x runs from -1 to 1, so 0.9 lies at (0.9 + 1) / 2 = 0.95 of the width.
    const int column = static_cast<int>(std::lround(window->PixelWidth() * 0.95));
    EXPECT_EQ(magentaInColumn(draw(), column), 0);
    EXPECT_EQ(asked, 0) << "off until switched on";
    overlay->ShowLines("edge", true);
    const engine::gl::FrameImage shown = draw();
    EXPECT_GT(asked, 0);
    // The line falls on a pixel boundary, so either neighbouring column may hold it. It spans 90%
    // of the height; half is enough to pass.
    EXPECT_GT(magentaInColumn(shown, column) + magentaInColumn(shown, column - 1), window->PixelHeight() / 2);
}

} // namespace
