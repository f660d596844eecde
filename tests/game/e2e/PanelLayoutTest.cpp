#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/ui/TextLabel.h"
#include "game/gameplay/MagnetAreaController.h"
#include "game/ui/PauseMenu.h"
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

// Landscape windows (a desktop window, a tablet held sideways) and portrait
// phones, with a side cut-out's safe area in landscape and a top and bottom
// one in portrait.
struct ScreenShape {
    int width;
    int height;
    Rect safe;
};
constexpr ScreenShape Screens[] = {
    {960, 540, {0, 0, 960, 540}},
    {1920, 1080, {132, 63, 1656, 1017}},
    {540, 960, {0, 0, 540, 960}},
    {390, 844, {0, 34, 390, 763}},
};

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
    Rect OnScreen(const std::string& path) const {
        return OnScreen(*Ui().GetTransform().Find(path));
    }
    void UseScreen(const ScreenShape& screen) {
        engine::Screen::Of(*world).SetSize(screen.width, screen.height);
        engine::Screen::Of(*world).SetSafeArea(screen.safe);
    }
    static bool InButton(const engine::Transform& transform) {
        for (const engine::Transform* node = &transform; node != nullptr; node = node->Parent()) {
            if (node->GetSceneObject().GetComponent<engine::Button>() != nullptr) {
                return true;
            }
        }
        return false;
    }
    // Every shown label clear of every shown button and every other label, and all inside the safe area.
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
            for (const auto& [otherName, otherRect] : buttons) {
                EXPECT_FALSE(Overlap(rect, otherRect))
                    << shown << ": " << name << " " << Describe(rect) << " overlaps " << otherName << " "
                    << Describe(otherRect);
            }
            for (const auto& [otherName, otherRect] : labels) {
                EXPECT_TRUE(otherName == name || !Overlap(rect, otherRect))
                    << shown << ": " << name << " " << Describe(rect) << " overlaps " << otherName << " "
                    << Describe(otherRect);
            }
        }
        for (const auto& [name, rect] : buttons) {
            EXPECT_TRUE(Inside(rect, safe)) << shown << ": " << name << " " << Describe(rect) << " leaves the safe area";
        }
    }
};

// The panels lay out cleanly in every screen shape: the canvas scales by the
// screen's shorter side, no label runs into a button or another label, and
// everything sits inside the safe area. The pause panel opens over play, as
// a tap on its corner button opens it (a first touch, which also hides the
// tutorial's hint), so the level's title must not show through under its own.
TEST_F(PanelLayoutTest, NoLabelOverlapsAButtonOrALabelInAnyOrientation) {
    Boot({"Catch"}, {"Catch"});
    engine::SceneObject* panels[] = {&*Ui().InGamePanel, &*Ui().WinPanel, &*Ui().LostPanel};
    PauseMenu& menu = *Ui().GetTransform().Find("Pause")->GetSceneObject().GetComponent<PauseMenu>();
    const auto show = [&](engine::SceneObject* panel) {
        for (engine::SceneObject* other : panels) {
            other->SetActive(other == panel);
        }
        // Laid out once its show animation has ended.
        world->StepSeconds(2.0f);
    };
    for (const ScreenShape& screen : Screens) {
        UseScreen(screen);
        // The hint is up again for each screen, as each level begins with it (the pause tap hid it).
        Ui().TutroialOn();
        for (engine::SceneObject* panel : panels) {
            show(panel);
            ExpectClearLayout(fmt::format("{} at {} x {}", panel->Name(), screen.width, screen.height));
        }
        show(&*Ui().InGamePanel);
        TapOn("InGamePanel/PauseButton");
        ASSERT_TRUE(menu.IsOpen());
        ExpectClearLayout(fmt::format("the pause panel over play at {} x {}", screen.width, screen.height));
        menu.Resume();
        EXPECT_TRUE(Ui().GetTransform().Find("InGamePanel/LevelText")->GetSceneObject().ActiveSelf())
            << "the level's title is back once the panel closes";
    }
}

// A player who steers with keys or a pad never touches the screen, so the
// tutorial's hint stays up (only a touch hides it) when the magnet first
// holds something: LET GO TO THROW then shows beside it, and must stand
// clear of the level's title, the pause button, the drag text and the ring
// the hand traces, in every screen shape.
TEST_F(PanelLayoutTest, TheThrowHintStandsClearOfTheTutorialAndTheTitle) {
    Boot({"Catch"}, {"Catch"});
    MagnetAreaController::objTaken = true;
    world->Step(1.0f / 60.0f);
    const std::string hint = "InGamePanel/ThrowHint/Label";
    ASSERT_TRUE(Ui().GetTransform().Find(hint)->GetSceneObject().ActiveInHierarchy());
    const std::string others[] = {"InGamePanel/LevelText", "InGamePanel/PauseButton", "InGamePanel/Tutorial/DragText",
                                  "InGamePanel/Tutorial/Infinity"};
    for (const std::string& other : others) {
        ASSERT_TRUE(Ui().GetTransform().Find(other)->GetSceneObject().ActiveInHierarchy()) << other;
    }
    for (const ScreenShape& screen : Screens) {
        UseScreen(screen);
        world->Step(1.0f / 60.0f);
        const Rect shown = OnScreen(hint);
        const std::string where = fmt::format("at {} x {}: the hint {}", screen.width, screen.height, Describe(shown));
        EXPECT_TRUE(Inside(shown, engine::Screen::Of(*world).SafeArea())) << where;
        for (const std::string& other : others) {
            EXPECT_FALSE(Overlap(shown, OnScreen(other))) << where << " overlaps " << other << " "
                                                          << Describe(OnScreen(other));
        }
    }
}

} // namespace
