#pragma once

#include "engine/anim/AnimModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetsModule.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/fx/FxModule.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderModule.h"
#include "engine/render/gl/FrameImage.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/UiModule.h"
#include "tests/support/WorldFixture.h"

#include <cstdlib>
#include <memory>
#include <optional>

namespace gl_test {

// A headless world drawn by the real GL backend into a hidden 540 x 960
// window on SDL's offscreen driver (Mesa renders in memory, no display
// needed). The window is shared by the suite; each test gets a fresh renderer.
class GlTest : public testing_support::WorldFixture {
public:
    // The pixel at (x, y) in screen pixels from the bottom-left corner, as the interface counts them.
    static const std::uint8_t* Pixel(const engine::gl::FrameImage& image, int x, int y) {
        return image.At(x, image.height - 1 - y);
    }

protected:
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::WindowSettings settings;
        settings.width = Width;
        settings.height = Height;
        settings.hidden = true;
        settings.vsync = false;
        engine::Result<std::unique_ptr<engine::Window>> opened = engine::Window::Open(settings);
        ASSERT_TRUE(opened) << opened.Error().message;
        window = std::move(opened).Value().release();
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }

    GlTest()
        : WorldFixture(engine::ModuleTable{engine::AssetsModule(), engine::RenderModule(), engine::FxModule(),
                                           engine::UiModule(), engine::AnimModule()}) {
        // Particle effects draw from the generator: the same frame on every run.
        engine::Random::Seed(1);
        engine::Screen::Of(*world).SetSize(Width, Height);
        if (window != nullptr) {
            renderer = std::make_unique<engine::gl::GlRenderer>(window->Flavour() == engine::GlFlavour::Es30
                                                                    ? engine::gl::GlslDialect::Essl300
                                                                    : engine::gl::GlslDialect::Glsl330);
        }
    }

    // Places a sandbox scene (a path inside the assets folder) into the world.
    void Place(const std::string& path) {
        engine::InstantiateAll(*world, *database.Load<engine::Template>(path));
    }

    engine::gl::FrameImage Render(std::optional<engine::Color> background = std::nullopt) {
        renderer->Draw(*world, {Width, Height, background});
        return engine::gl::FrameImage::ReadFramebuffer(Width, Height);
    }

    // Keeps a rendered frame as `name`.png in the test's working folder, to look at when a check fails.
    static void Keep(const engine::gl::FrameImage& image, const std::string& name) {
        const engine::Result<void> written = image.WritePng(name + ".png");
        EXPECT_TRUE(written) << written.Error().message;
    }

    inline static engine::Window* window = nullptr;
    engine::AssetDatabase database{LODESTONE_ASSETS_DIR};
    std::unique_ptr<engine::gl::GlRenderer> renderer;
};

} // namespace gl_test
