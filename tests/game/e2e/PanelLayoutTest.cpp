#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/ui/TextLabel.h"
#include "tests/game/PlayStateFlags.h"
#include "tests/game/e2e/GameFlowFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float slack = 0.5f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}
std::string Describe(const Rect& r) {
    return fmt::format("({:.0f}, {:.0f}) {:.0f} x {:.0f}", r.x, r.y, r.width, r.height);
}

class PanelLayoutTest : public testing_support::GameFlowFixture {
protected:
    ~PanelLayoutTest() override { game_tests::ResetPlayStateFlags(); }

    // Screen pixels of a laid-out element.
    static Rect OnScreen(const engine::Transform& transform) {
        const auto& rect = dynamic_cast<const engine::RectTransform&>(transform);
        const Rect units = rect.DisplayedRect();
        const float scale = rect.RootCanvas()->ScaleFactor();
        return {units.x * scale, units.y * scale, units.width * scale, units.height * scale};
    }
    static bool InButton(const engine::Transform& transform) {
        for (const engine::Transform* node = &transform; node != nullptr; node = node->Parent()) {
            if (node->GetSceneObject().GetComponent<engine::Button>() != nullptr) {
                return true;
            }
        }
        return false;
    }
    // Every shown label clear of every shown button, and both inside the safe area.
    void ExpectClearLayout(const std::string& shown) {
        const Rect safe = engine::Screen::Of(*world).SafeArea();
        std::vector<std::pair<std::string, Rect>> labels;
        std::vector<std::pair<std::string, Rect>> buttons;
        for (engine::TextLabel* label : world->FindObjectsOfType<engine::TextLabel>(false)) {
            if (!InButton(label->GetTransform())) {
                labels.emplace_back(label->GetSceneObject().Path(), OnScreen(label->GetTransform()));
            }
        }
        for (engine::Button* button : world->FindObjectsOfType<engine::Button>(false)) {
            buttons.emplace_back(button->GetSceneObject().Path(), OnScreen(button->GetTransform()));
        }
        ASSERT_FALSE(buttons.empty() && labels.empty()) << shown;
        for (const auto& [name, rect] : labels) {
            EXPECT_TRUE(Inside(rect, safe)) << shown << ": " << name << " " << Describe(rect) << " leaves the safe area";
            for (const auto& [buttonName, buttonRect] : buttons) {
                EXPECT_FALSE(Overlap(rect, buttonRect))
                    << shown << ": " << name << " " << Describe(rect) << " overlaps " << buttonName << " "
                    << Describe(buttonRect);
            }
        }
        for (const auto& [name, rect] : buttons) {
            EXPECT_TRUE(Inside(rect, safe)) << shown << ": " << name << " " << Describe(rect) << " leaves the safe area";
        }
    }
};

// Landscape windows (a desktop window, a tablet held sideways) and portrait
// phones lay the panels out cleanly: the canvas scales by the screen's
// shorter side, no label runs into a button, and everything sits inside
// the safe area (a side cut-out in landscape, a top and bottom one in portrait).
TEST_F(PanelLayoutTest, NoLabelOverlapsAButtonInAnyOrientation) {
    struct Screen {
        int width;
        int height;
        Rect safe;
    };
    const Screen screens[] = {
        {960, 540, {0, 0, 960, 540}},
        {1920, 1080, {132, 63, 1656, 1017}},
        {540, 960, {0, 0, 540, 960}},
        {390, 844, {0, 34, 390, 763}},
    };
    Boot({"Catch"}, {"Catch"});
    engine::SceneObject& pause = Ui().GetTransform().Find("Pause/PausePanel")->GetSceneObject();
    engine::SceneObject* panels[] = {&*Ui().InGamePanel, &*Ui().WinPanel, &*Ui().LostPanel, &pause};
    for (const Screen& screen : screens) {
        engine::Screen::Of(*world).SetSize(screen.width, screen.height);
        engine::Screen::Of(*world).SetSafeArea(screen.safe);
        for (engine::SceneObject* panel : panels) {
            for (engine::SceneObject* other : panels) {
                other->SetActive(other == panel);
            }
            // Laid out once its show animation has ended (the pause panel's own stop of time aside).
            world->GetTime().SetTimeScale(1.0f);
            world->StepSeconds(2.0f);
            ExpectClearLayout(fmt::format("{} at {} x {}", panel->Name(), screen.width, screen.height));
        }
    }
}

} // namespace
