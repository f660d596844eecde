/*
 * Checks an image in two ways: where its built-in shapes accept a point, and how a sprite travels
 * from a PNG on disk through a template into an image on the canvas. The first test asks HitTest
 * directly. The second writes its own small asset folder, so the files have to be complete before
 * the database loads them.
 */
#include "engine/assets/Instantiate.h"
#include "engine/core/AssetError.h"
#include "tests/engine/ui/UiFixture.h"

#include <fstream>
#include <gmock/gmock.h>
#include <stb_image_write.h>

using engine::ImageShape;
using engine::Vector2;

namespace {

class ImageTest : public ui_test::UiTest {};

TEST_F(ImageTest, BuiltInShapesCatchThePointerOnlyOnTheirShape) {
    // A 200 x 100 image with its bottom-left corner at (100, 100).
    engine::Image& image = Panel("Shape", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
    image.cornerRadius = 30.0f;
    image.ringThickness = 0.25f;
    struct Case {
        ImageShape shape;
        Vector2 point;
        bool hit;
    };
    // The image covers x 100 to 300 and y 100 to 200. The circle fills it as an ellipse: (295,
    // 150) is 95 of 100 from the centre and hits, while (105, 105) gives 0.95² + 0.9² = 1.71,
    // above 1, and misses. Both ring hits lie at 0.9 of the way out. For the rounded corner,
    // centred at (130, 130) with radius 30, (103, 103) is 38.2 away and misses, and (115, 115) is
    // 21.2 away and hits.
    const Case cases[] = {
        {ImageShape::Rectangle, {101, 101}, true},
        {ImageShape::Rectangle, {99, 150}, false},
        {ImageShape::Circle, {200, 150}, true},
        {ImageShape::Circle, {105, 105}, false},
        {ImageShape::Circle, {295, 150}, true},
        {ImageShape::Ring, {200, 150}, false},
        {ImageShape::Ring, {290, 150}, true},
        {ImageShape::Ring, {200, 195}, true},
        {ImageShape::RoundedRectangle, {103, 103}, false},
        {ImageShape::RoundedRectangle, {115, 115}, true},
        {ImageShape::RoundedRectangle, {200, 101}, true},
        {ImageShape::RoundedRectangle, {297, 197}, false},
    };
    for (const Case& c : cases) {
        image.shape = c.shape;
        EXPECT_EQ(image.HitTest(c.point), c.hit)
            << engine::EnumNames<ImageShape>::names[static_cast<int>(c.shape)].second << " at " << c.point.x
            << ", " << c.point.y;
    }
}

TEST_F(ImageTest, SpritesDecodeFromPngAndSetTheNativeSize) {
    testing_support::TemporaryDirectory folder;
    std::filesystem::create_directories(folder.Path() / "images");
    // 3 x 2 pixels: the top-left one opaque red, the rest transparent.
    std::vector<std::uint8_t> pixels(3 * 2 * 4, 0);
    // Four bytes per pixel: index 0 is the red and index 3 the alpha of the first pixel.
    pixels[0] = 255;
    pixels[3] = 255;
    const std::string file = (folder.Path() / "images/dot.png").string();
    ASSERT_NE(stbi_write_png(file.c_str(), 3, 2, 4, pixels.data(), 3 * 4), 0);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything loads it.
    std::ofstream(folder.Path() / "hud.json") << R"({"type": "Template", "root": {"name": "Dot",
        "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0]},
        "components": [{"type": "Image", "sprite": "images/dot.png"}]}})";
    engine::AssetDatabase local(folder.Path());

    engine::SceneObject& dot =
        engine::Instantiate(*world, *local.Load<engine::Template>("hud.json"), &canvas->GetTransform());
    auto& image = *dot.GetComponent<engine::Image>();
    const std::shared_ptr<const engine::Sprite> sprite = image.SpriteImage();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Width(), 3);
    EXPECT_EQ(sprite->Height(), 2);
    EXPECT_EQ(sprite->AlphaAt(0, 0), 255);
    // Column 2, row 1 is the last pixel, opposite the red one.
    EXPECT_EQ(sprite->AlphaAt(2, 1), 0);
    EXPECT_EQ(sprite->Pixels()[0], 255);

    // Width and height differ in kind here: the anchors coincide vertically, so the size delta is
    // the height itself, while horizontally it has to be 3 less the canvas's width, a negative
    // number.
    image.SetNativeSize();
    // The anchors span the canvas's width; the size delta makes up the difference.
    EXPECT_EQ(image.GetRectTransform()->Size(), Vector2(3, 2));

    std::ofstream(folder.Path() / "broken.json") << R"({"type": "Template", "root": {"name": "Broken",
        "components": [{"type": "Image", "sprite": "images/missing.png"}]}})";
    // Caught by hand because the message matters too: it has to name both the missing image and
    // the template that asked for it.
    try {
        local.Load<engine::Template>("broken.json");
        ADD_FAILURE() << "a missing sprite file must stop the load";
    } catch (const engine::AssetError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("images/missing.png"));
        EXPECT_THAT(error.what(), testing::HasSubstr("broken.json"));
    }
}

} // namespace
