/*
 * Checks text from the font's measurements up to the components that show it. The first tests use
 * the shipped font directly, for widths, kerning and the placing of lines in a box; the later ones
 * go through TextLabel and Text, which turn their own fields into settings and lay out inside
 * their element's rectangle. Expected positions are derived from the font's own measurements, not
 * written as numbers, so they do not depend on the exact glyph widths.
 */
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UiFixture.h"

#include <gmock/gmock.h>

using engine::HorizontalAlignment;
using engine::Rect;
using engine::TextLayout;
using engine::TextSettings;
using engine::VerticalAlignment;

namespace {

class TextTest : public ui_test::UiTest {
protected:
    std::shared_ptr<const engine::Font> font =
        engine::Font::Load(std::filesystem::path(LODESTONE_ASSETS_DIR) / "fonts/DejaVuSans.ttf");
};

TEST_F(TextTest, TheShippedFontMeasuresTextInProportionToItsSize) {
    ASSERT_NE(font, nullptr);
    const float small = font->MeasureWidth("LEVEL 12", 20.0f);
    EXPECT_GT(small, 0.0f);
    EXPECT_NEAR(font->MeasureWidth("LEVEL 12", 40.0f), 2.0f * small, 1e-3f);
    EXPECT_GT(font->MeasureWidth("LEVEL 12 COMPLETED!", 20.0f), small);
    // A width is the sum of the advances, each taking the next character into account for kerning.
    // The last character has no successor, which is passed as 0.
    EXPECT_NEAR(font->MeasureWidth("AV", 20.0f),
                font->Advance(U'A', U'V', 20.0f) + font->Advance(U'V', 0, 20.0f), 1e-4f);
    EXPECT_LT(font->Advance(U'A', U'V', 20.0f), font->Advance(U'A', 0, 20.0f)) << "kerning pulls AV together";
    EXPECT_GT(font->Ascent(20.0f), 0.0f);
    // Measured from the baseline with y pointing up, so what hangs below it is negative.
    EXPECT_LT(font->Descent(20.0f), 0.0f);
    // One character each of one, two, three and four bytes, followed by a byte that can never
    // occur in UTF-8, which must decode to the replacement character instead of being dropped or
    // stopping the text.
    EXPECT_EQ(engine::DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFF"),
              U"a\u00E9\u20AC\U0001F600\uFFFD");
}

TEST_F(TextTest, LinesWrapAtSpacesAndAlignInTheirBox) {
    ASSERT_NE(font, nullptr);
    const float size = 40.0f;
    const float word = font->MeasureWidth("LEVEL", size);
    // One and a half words wide: a single word fits, but two with a space do not, so the first
    // pair has to wrap.
    const Rect box{100, 200, word * 1.5f, 500};
    struct Case {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        float firstX; // as a fraction of the first line's spare width
        float top;    // where the block's top sits, from the box's bottom
    };
    TextSettings settings{size, 1.0f, true};
    settings.horizontal = HorizontalAlignment::Left;
    const engine::TextBlock plain = TextLayout::Lay(*font, "LEVEL LEVEL\nLEVEL", settings, box);
    // Two lines come from wrapping "LEVEL LEVEL" and the third from the newline.
    ASSERT_EQ(plain.lines.size(), 3u) << "wrapped once, broken once";
    const float blockHeight = plain.size.y;
    // With y pointing up, a block at the top of the 500-unit box has its top at 500, and one at
    // the bottom has it at its own height. In the middle the spare space is split evenly, which
    // puts the top at (500 + height) / 2.
    const Case cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, 0.0f, 500.0f},
        {HorizontalAlignment::Center, VerticalAlignment::Middle, 0.5f, (500.0f + blockHeight) * 0.5f},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, 1.0f, blockHeight},
    };
    for (const Case& c : cases) {
        settings.horizontal = c.horizontal;
        settings.vertical = c.vertical;
        const engine::TextBlock block = TextLayout::Lay(*font, "LEVEL LEVEL\nLEVEL", settings, box);
        ASSERT_EQ(block.lines.size(), 3u);
        EXPECT_TRUE(block.fits);
        for (const engine::TextLine& line : block.lines) {
            // The space at which the line wrapped belongs to neither line; left in, it would widen
            // the line and shift centred and right-aligned text.
            EXPECT_EQ(line.text, "LEVEL");
            EXPECT_NEAR(line.origin.x, box.x + (box.width - line.width) * c.firstX, 1e-3f);
        }
        // A line's origin is on its baseline, so the ascent is added to reach the top of the
        // block. Later lines have a smaller y.
        EXPECT_NEAR(block.lines[0].origin.y + font->Ascent(size), box.y + c.top, 1e-3f);
        EXPECT_NEAR(block.lines[0].origin.y - block.lines[1].origin.y, font->LineHeight(size), 1e-3f);
    }

    settings.wrap = false;
    // Without wrapping the text stays on one line and runs out of the box; it is still laid out,
    // and only fits tells of the overflow.
    const engine::TextBlock unwrapped = TextLayout::Lay(*font, "LEVEL LEVEL", settings, box);
    ASSERT_EQ(unwrapped.lines.size(), 1u);
    EXPECT_FALSE(unwrapped.fits) << "an unwrapped line wider than the box overflows";
}

TEST_F(TextTest, AutoSizePicksTheLargestSizeThatFitsWithinItsLimits) {
    engine::RectTransform& rect = Element("Label", {.sizeDelta = {400, 120}});
    auto& label = rect.GetSceneObject().AddComponent<engine::TextLabel>();
    label.enableAutoSizing = true;
    label.fontSizeMin = 10.0f;
    label.fontSizeMax = 90.0f;

    label.SetText("GO");
    EXPECT_EQ(label.RenderedFontSize(), 90.0f) << "short text takes the largest size";

    label.SetText("LEVEL 12 COMPLETED!");
    const float fitted = label.RenderedFontSize();
    EXPECT_LT(fitted, 90.0f);
    EXPECT_GT(fitted, 10.0f);
    EXPECT_TRUE(label.Layout().fits);
    TextSettings larger = label.Settings();
    // The same text only 0.05 larger must overflow, which pins the chosen size to within that
    // distance of the true limit.
    larger.fontSize = fitted + 0.05f;
    EXPECT_FALSE(TextLayout::Lay(*font, label.GetText(), larger, rect.CanvasRect()).fits) << "and no larger";

    // A long run without a space to wrap at drives the size down to its lower limit, where it
    // stops.
    label.SetText(std::string(400, 'W'));
    EXPECT_EQ(label.RenderedFontSize(), 10.0f) << "never below the minimum";

    label.enableAutoSizing = false;
    label.SetFontSize(33.0f);
    EXPECT_EQ(label.RenderedFontSize(), 33.0f);
}

TEST_F(TextTest, BothLabelsHoldTextColourSizeAndAlignment) {
    engine::SceneObject& object = Element("Labels", {.sizeDelta = {600, 200}}).GetSceneObject();
    auto& plain = object.AddComponent<engine::Text>();
    plain.SetText("LEVEL 3");
    plain.SetColor({1, 1, 1, 0.5f});
    plain.SetFontSize(48);
    // A single anchor value sets both directions: LowerRight becomes Right and Bottom in the
    // settings.
    plain.SetAlignment(engine::TextAnchor::LowerRight);
    EXPECT_EQ(plain.GetText(), "LEVEL 3");
    EXPECT_EQ(plain.Alpha(), 0.5f);
    const TextSettings settings = plain.Settings();
    EXPECT_EQ(settings.fontSize, 48.0f);
    EXPECT_EQ(settings.horizontal, HorizontalAlignment::Right);
    EXPECT_EQ(settings.vertical, VerticalAlignment::Bottom);
    const engine::TextBlock block = plain.Layout();
    ASSERT_EQ(block.lines.size(), 1u);
    const Rect box = object.GetComponent<engine::Text>()->GetRectTransform()->CanvasRect();
    // Right alignment puts the end of the line, its origin plus its width, on the right edge of
    // the box.
    EXPECT_NEAR(block.lines[0].origin.x + block.lines[0].width, box.x + box.width, 1e-3f);

    auto& fancy = object.AddComponent<engine::TextLabel>();
    // A font that cannot be loaded does not throw: the label keeps its text, lays out no lines and
    // leaves exactly one error naming the file.
    fancy.font = engine::AssetFile{"fonts/missing.ttf"};
    fancy.SetText("1.50K");
    EXPECT_EQ(fancy.GetText(), "1.50K");
    EXPECT_TRUE(fancy.Layout().lines.empty()) << "nothing to lay out without a font";
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "fonts/missing.ttf"), 1);
}

} // namespace
