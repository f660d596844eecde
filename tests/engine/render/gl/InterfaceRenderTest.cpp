#include "engine/render/gl/TransparentFrame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/render/gl/GlFixture.h"

#include <cmath>
#include <vector>

namespace gl_test {
namespace {

struct Rgb {
    int r, g, b;
};

// Whether a pixel matches a colour to within `tolerance` per channel.
::testing::AssertionResult Near(const std::uint8_t* pixel, Rgb expected, int tolerance = 6) {
    if (std::abs(pixel[0] - expected.r) <= tolerance && std::abs(pixel[1] - expected.g) <= tolerance &&
        std::abs(pixel[2] - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << int(pixel[0]) << ", " << int(pixel[1]) << ", " << int(pixel[2])
           << ") is not near (" << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

// Pixels in the rectangle whose red and green are high and blue low (the title's yellow).
int YellowPixels(const engine::gl::FrameImage& image, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* pixel = GlTest::Pixel(image, x, y);
            count += pixel[0] > 180 && pixel[1] > 140 && pixel[2] < 90 ? 1 : 0;
        }
    }
    return count;
}

class InterfaceRenderTest : public GlTest {};

TEST_F(InterfaceRenderTest, ShapesTintsAndTextLandWhereTheLayoutPutsThem) {
    Place("sandbox/render_ui.json");
    StepFrames(1);
    const engine::gl::FrameImage frame = Render();
    Keep(frame, "render_ui");
    // The sky at the height of a point, read at the left edge where nothing is drawn.
    const auto sky = [&](int y) {
        const std::uint8_t* pixel = Pixel(frame, 5, y);
        return Rgb{pixel[0], pixel[1], pixel[2]};
    };

    // The disc fills its circle; the corner of its rectangle shows the sky.
    EXPECT_TRUE(Near(Pixel(frame, 135, 480), {230, 51, 64}));
    EXPECT_TRUE(Near(Pixel(frame, 135 - 75, 480 - 75), sky(480 - 75), 4));
    // The ring is hollow.
    EXPECT_TRUE(Near(Pixel(frame, 405, 480), sky(480), 4));
    EXPECT_TRUE(Near(Pixel(frame, 405 + 70, 480), {51, 204, 102}));
    // The panel's rounded corner leaves the sky in its rectangle's corner, not in its middle.
    EXPECT_TRUE(Near(Pixel(frame, 42, 918), sky(918), 4));
    EXPECT_FALSE(Near(Pixel(frame, 60, 840), sky(840), 16));
    // The half-transparent bar mixes with the sky behind it.
    const std::uint8_t* bar = Pixel(frame, 270, 288);
    EXPECT_GT(bar[2], 200);
    EXPECT_LT(bar[0], sky(288).r - 40);
    // The yellow title is drawn inside the panel and nowhere else.
    EXPECT_GT(YellowPixels(frame, 60, 780, 480, 900), 1500);
    EXPECT_EQ(YellowPixels(frame, 0, 0, Width, 740), 0);
    // Interface quads sharing a texture go out together: the shapes in one call, the title, the
    // caption after the bar, the sky: far fewer calls than elements and glyphs.
    EXPECT_LE(renderer->LastFrame().drawCalls, 6);
}

// A text label's outline surrounds its glyphs in the outline colour, under
// the glyphs themselves, and grows with its width.
TEST_F(InterfaceRenderTest, ATextOutlineRingsTheGlyphsUnderThemAndGrowsWithItsWidth) {
    Place("sandbox/render_ui.json");
    engine::SceneObject* title = world->Find("Title");
    ASSERT_NE(title, nullptr);
    auto* label = title->GetComponent<engine::TextLabel>();
    ASSERT_NE(label, nullptr);
    label->outlineColor = engine::Color{1.0f, 0.0f, 1.0f, 1.0f};
    const auto magentaPixels = [](const engine::gl::FrameImage& image, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* pixel = GlTest::Pixel(image, x, y);
                count += pixel[0] > 170 && pixel[1] < 90 && pixel[2] > 170 ? 1 : 0;
            }
        }
        return count;
    };
    std::vector<int> rings;
    for (const float width : {0.0f, 0.5f, 1.0f}) {
        label->outlineWidth = width;
        StepFrames(1);
        const engine::gl::FrameImage frame = Render();
        rings.push_back(magentaPixels(frame, 60, 780, 480, 900));
        EXPECT_GT(YellowPixels(frame, 60, 780, 480, 900), 1500) << "the glyphs stay on top, width " << width;
        EXPECT_EQ(magentaPixels(frame, 0, 0, Width, 740), 0) << "the outline stays by the title, width " << width;
    }
    EXPECT_EQ(rings[0], 0) << "no outline at width 0";
    EXPECT_GT(rings[1], 400);
    EXPECT_GT(rings[2], rings[1] * 3 / 2) << "a wider outline covers more";
}

TEST_F(InterfaceRenderTest, TheSkyRunsFromHorizonAtTheBottomToZenithAtTheTop) {
    const engine::gl::FrameImage frame = Render();
    const auto& zenith = renderer->skyZenith;
    const auto& horizon = renderer->skyHorizon;
    const auto toRgb = [](const engine::Color& c) {
        return Rgb{int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))};
    };
    EXPECT_TRUE(Near(Pixel(frame, 10, Height - 1), toRgb(zenith), 4));
    EXPECT_TRUE(Near(Pixel(frame, 10, 0), toRgb(horizon), 4));
}

// The frame recorder's transparency: renders over black and over white, combined.
TEST_F(InterfaceRenderTest, RecordedFramesHaveTransparentBackgroundsAndOpaqueObjectsTheirColour) {
    engine::SceneObject& root = world->CreateObject("Canvas");
    root.ReplaceTransform<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().referenceResolution = {540.0f, 960.0f};
    const auto addPanel = [&](const char* name, engine::Vector2 position, engine::Color color) {
        engine::SceneObject& object = world->CreateObject(name, &root.GetTransform());
        auto& rect = object.ReplaceTransform<engine::RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta({120.0f, 120.0f});
        object.AddComponent<engine::Image>().color = color;
    };
    addPanel("Opaque", {150.0f, 300.0f}, {0.8f, 0.3f, 0.1f, 1.0f});
    addPanel("Glass", {390.0f, 300.0f}, {0.2f, 0.4f, 0.9f, 0.5f});
    StepFrames(1);
    const engine::gl::FrameImage overBlack = Render(engine::Color{0, 0, 0, 1});
    const engine::gl::FrameImage overWhite = Render(engine::Color{1, 1, 1, 1});
    const engine::gl::FrameImage combined = engine::gl::CombineOverBlackAndWhite(overBlack, overWhite);

    const std::uint8_t* opaque = Pixel(combined, 150, 300);
    EXPECT_EQ(opaque[3], 255);
    EXPECT_TRUE(Near(opaque, {204, 77, 26}, 2));
    const std::uint8_t* glass = Pixel(combined, 390, 300);
    EXPECT_NEAR(glass[3], 128, 3);
    EXPECT_TRUE(Near(glass, {51, 102, 230}, 4));
    EXPECT_EQ(Pixel(combined, 20, 900)[3], 0);
}

} // namespace
} // namespace gl_test
