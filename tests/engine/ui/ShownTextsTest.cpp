/*
 * Checks which labels the listing reports and where: four are hidden, each in its own way, and a
 * panel carries no text, so one entry must remain.
 */
#include "engine/ui/ShownTexts.h"

#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UiFixture.h"

#include <gmock/gmock.h>

namespace {

class ShownTextsTest : public ui_test::UiTest {
protected:
    engine::TextLabel& Label(const std::string& text, const ui_test::Layout& layout) {
        auto& label = Element(text.empty() ? "Empty" : text, layout).GetSceneObject().AddComponent<engine::TextLabel>();
        label.SetText(text);
        return label;
    }
};

TEST_F(ShownTextsTest, OnlyWhatAPlayerCanSeeIsListedWhereItIsOnTheScreen) {
    // Half the reference resolution: a canvas unit is half a pixel.
    GetScreen().SetSize(540, 960);
    Label("NEXT", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -400}, {200, 100}});
    Label("faded", {}).SetAlpha(0.0f);
    Label("", {});
    Label("switched off", {}).GetSceneObject().SetActive(false);
    Label("popped away", {}).GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    Panel("picture", {});
    StepFrames(1);

    const std::vector<engine::ShownText> shown = engine::ShownTexts(*world);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "NEXT");
    // The centre is (270, 480 - 400 / 2) = (270, 280) and the size 100 x 50, so the corner is
    // (220, 255), with y counted up from the bottom.
    EXPECT_EQ(shown[0].screenRect, (engine::Rect{220.0f, 255.0f, 100.0f, 50.0f}));
}

} // namespace
