/*
 * Checks the layout arithmetic of rectangles and canvases against values worked out by hand:
 * anchors, pivots and offsets, the scale from reference resolution to screen, nested scaling, and
 * the parsing of a safe area. Rectangles are in canvas units with the origin at the bottom left
 * and y pointing up. CanvasRect is the rectangle as laid out, while DisplayedRect also applies the
 * local scales of the element and its parents.
 */
#include "tests/engine/ui/UiFixture.h"

#include <gmock/gmock.h>

using engine::Rect;
using engine::Vector2;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

class RectTransformTest : public ui_test::UiTest {};

// One layout with the rectangle expected on each of two canvas heights. Only layouts anchored
// above the bottom edge move or grow between the two.
struct RectCase {
    const char* name;
    ui_test::Layout layout;
    Rect onTallScreen;   // canvas 1080 x 1920
    Rect onTallerScreen; // canvas 1080 x 2400
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangleOnTwoScreens) {
    // The size is the anchor span plus sizeDelta, and the pivot sits at the anchor point plus
    // anchoredPosition. For the off-centre pivot, the anchor (540, 0) plus (100, 200) puts the
    // pivot at (640, 200); taking off 0.25 of 400 and 0.75 of 80 gives the corner (540, 140). For
    // the stretched one, 1080 - 40 leaves a width of 1040, which is 20 units of padding on each
    // side.
    const RectCase cases[] = {
        {"centred",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
         {440, 910, 200, 100},
         {440, 1150, 200, 100}},
        {"bottom-left corner",
         {{0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 50}},
         {20, 30, 100, 50},
         {20, 30, 100, 50}},
        {"top-right corner",
         {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}},
         {970, 1810, 100, 100},
         {970, 2290, 100, 100}},
        {"stretched with padding",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
         {20, 20, 1040, 1880},
         {20, 20, 1040, 2360}},
        {"top band",
         {{0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {0, 200}},
         {0, 1620, 1080, 200},
         {0, 2100, 1080, 200}},
        {"off-centre pivot",
         {{0.5f, 0}, {0.5f, 0}, {0.25f, 0.75f}, {100, 200}, {400, 80}},
         {540, 140, 400, 80},
         {540, 140, 400, 80}},
    };
    // Matching the width alone keeps the canvas 1080 units wide on both screens, so only its
    // height differs between the two expected rectangles.
    canvas->matchWidthOrHeight = 0.0f;
    for (const RectCase& c : cases) {
        engine::RectTransform& rect = Element(c.name, c.layout);
        // No frame runs between resizing and reading, so the rectangle has to follow the new
        // screen size at once.
        GetScreen().SetSize(1080, 1920);
        ExpectRect(rect.CanvasRect(), c.onTallScreen, std::string(c.name) + " on 1080 x 1920");
        // Twice the pixels of a 1080 x 2400 canvas: matching the width scales by 2.
        GetScreen().SetSize(2160, 4800);
        ExpectRect(rect.CanvasRect(), c.onTallerScreen, std::string(c.name) + " on 2160 x 4800");
        ExpectRect(rect.DisplayedRect(), c.onTallerScreen,
                   std::string(c.name) + " unscaled is displayed as laid out");
    }
}

TEST_F(RectTransformTest, ReferenceResolutionScalesByWidthHeightOrTheirLogBlend) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // The two ratios to 1080 x 1920 are blended by their logarithms. At 2160 x 960 they are 2 and
    // 0.5, which cancel to a scale of 1 where a plain average would give 1.25. At 2160 x 1920 they
    // are 2 and 1, which gives the square root of 2. With match 1 only the height counts: 2340 /
    // 1920 is 1.21875.
    const Case cases[] = {
        {1080, 1920, 0.5f, 1.0f},     {2160, 3840, 0.5f, 2.0f},     {1080, 2340, 0.0f, 1.0f},
        {1080, 2340, 1.0f, 1.21875f}, {2160, 1920, 0.5f, 1.41421f}, {2160, 960, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        GetScreen().SetSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        const std::string what =
            std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << what;
        // Canvas size times scale must give back the screen's pixels on both axes, whichever of
        // them was matched.
        EXPECT_NEAR(canvas->Size().x * c.scale, static_cast<float>(c.width), 1e-2f) << what;
        EXPECT_NEAR(canvas->Size().y * c.scale, static_cast<float>(c.height), 1e-2f) << what;
        const Vector2 pixel{300.0f, 500.0f};
        const Vector2 back = canvas->CanvasToScreen(canvas->ScreenToCanvas(pixel));
        EXPECT_NEAR(back.x, pixel.x, 1e-3f) << what;
        EXPECT_NEAR(back.y, pixel.y, 1e-3f) << what;
    }
}

TEST_F(RectTransformTest, ChildrenLayOutInTheirParentAndScaleAboutEachPivot) {
    engine::RectTransform& parent = Element("Parent", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200}});
    // The child spans its parent and is 200 by 100 smaller. With its pivot at the right middle,
    // the whole reduction in width comes off the left side, so it starts at x = 300 and still ends
    // at the parent's right edge, 500.
    engine::RectTransform& child =
        Element("Child", {{0, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {-200, -100}}, &parent);
    ExpectRect(child.CanvasRect(), {300, 150, 200, 100}, "laid out inside the parent");

    // Scaling the parent about its bottom-left pivot doubles the child's offset from it too.
    parent.SetLocalScale({2, 2, 1});
    ExpectRect(parent.DisplayedRect(), {100, 100, 800, 400}, "parent scaled");
    // The child's corner is (200, 50) from the parent's pivot at (100, 100); doubled, that is
    // (400, 100), which puts it at (500, 200).
    ExpectRect(child.DisplayedRect(), {500, 200, 400, 200}, "child under a scaled parent");
    // The child's own scale turns about its right-middle pivot (at 500, 200 before the parent's scale).
    child.SetLocalScale({0.5f, 0.5f, 1});
    // Halved about (500, 200), the child covers (400, 175) to (500, 225). The parent's doubling
    // about (100, 100) then takes that to (700, 250) with a size of 200 x 100.
    ExpectRect(child.DisplayedRect(), {700, 250, 200, 100}, "child scaled about its own pivot");
    // The inverse undoes the parent first, (600, 300) to (350, 200), and then the child's own
    // scale about (500, 200), which gives (200, 200) in unscaled layout coordinates.
    const Vector2 inside = child.ContentToCanvas().Invert({600, 300});
    EXPECT_NEAR(inside.x, 200.0f, 1e-3f);
    EXPECT_NEAR(inside.y, 200.0f, 1e-3f);

    // The canvas itself always covers the screen, whatever its own fields say.
    auto& canvasRect = static_cast<engine::RectTransform&>(canvas->GetTransform());
    canvasRect.SetSizeDelta({5, 5});
    ExpectRect(canvasRect.CanvasRect(), {0, 0, 1080, 1920}, "canvas");
}

TEST(ScreenTest, SafeAreaOptionReadsFourNumbers) {
    EXPECT_EQ(engine::Screen::ParseSafeArea("0,102,1080,2136"), (Rect{0, 102, 1080, 2136}));
    EXPECT_EQ(engine::Screen::ParseSafeArea("10.5,0,100,50"), (Rect{10.5f, 0, 100, 50}));
    // Rejected are an empty text, too few or too many numbers, a width of zero or less, letters, a
    // space after a comma and anything trailing the last number. Each gives an empty result rather
    // than an exception.
    for (const char* bad : {"", "0,102,1080", "0,102,1080,2136,5", "0,102,0,2136", "0,102,-5,10", "a,b,c,d",
                            "0, 102,1080,2136", "0,102,1080,2136x"}) {
        EXPECT_FALSE(engine::Screen::ParseSafeArea(bad).has_value()) << bad;
    }
}

} // namespace
