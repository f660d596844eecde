#include "engine/platform/Window.h"
#include "engine/render/gl/FrameImage.h"
#include "engine/render/gl/GlRenderer.h"
#include "tests/engine/render/gl/GlFixture.h"

#include <SDL.h>

namespace gl_test {
namespace {

// The same shader sources under an OpenGL ES 3.0 context (what a browser
// build gets): they compile with the ES version line and draw what the
// desktop context draws.
class EsContextTest : public GlTest {};

TEST_F(EsContextTest, TheSandboxDrawsTheSameUnderOpenGlEs) {
    Place("sandbox/render.json");
    StepFrames(30);
    engine::gl::FrameImage desktop = Render();
    desktop.MakeOpaque();

    engine::WindowSettings settings;
    settings.width = Width;
    settings.height = Height;
    settings.hidden = true;
    settings.vsync = false;
    settings.flavour = engine::GlFlavour::Es30;
    engine::Result<std::unique_ptr<engine::Window>> opened = engine::Window::Open(settings);
    ASSERT_TRUE(opened) << opened.Error().message;
    std::unique_ptr<engine::Window> es = std::move(opened).Value();
    ASSERT_EQ(es->Flavour(), engine::GlFlavour::Es30);
    {
        engine::gl::GlRenderer esRenderer(engine::gl::GlslDialect::Essl300);
        esRenderer.Draw(*world, {Width, Height, std::nullopt});
        engine::gl::FrameImage drawn = engine::gl::FrameImage::ReadFramebuffer(Width, Height);
        drawn.MakeOpaque();
        std::size_t differing = 0;
        for (std::size_t i = 0; i < drawn.rgba.size(); ++i) {
            differing += std::abs(int(drawn.rgba[i]) - int(desktop.rgba[i])) > 24 ? 1 : 0;
        }
        EXPECT_LT(double(differing) / double(drawn.rgba.size()), 0.002);
    }
    es.reset();
    // The suite's desktop context is current again for the tests after this one.
    SDL_GL_MakeCurrent(window->Handle(), window->Context());
}

} // namespace
} // namespace gl_test
