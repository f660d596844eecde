/*
 * Sends pointer, key and gamepad events through the UI and checks which button, graphic or
 * selection answers. The fixture puts one button in the middle of the canvas and wires its onClick
 * to a ClickCounter, so a click shows up as a number; Events() is asked directly for raycasts, the
 * selection and the state of the current frame. The counter adds up over a whole test, so tests
 * either reset it or expect running totals.
 */
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

#include <gmock/gmock.h>

using engine::PointerPhase;
using engine::Vector2;

namespace {

// Counts the calls a button's response list makes.
class ClickCounter : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<ClickCounter, engine::Behaviour>;
    // The response list finds its method by name through reflection, so this string has to match
    // the one given to FindMethod.
    static void Describe(engine::TypeBuilder<ClickCounter>& type) {
        type.Method("Count", &ClickCounter::Count);
    }
    void Count() { ++clicks; }
    int clicks = 0;
};

class EventSystemTest : public ui_test::UiTest {
protected:
    EventSystemTest() {
        // Must come before the lookup below, whose result is dereferenced without a check.
        engine::RegisterType<ClickCounter>("EventSystemTest.ClickCounter");
        counter = &world->CreateObject("Counter").AddComponent<ClickCounter>();
        // A 200 x 100 button centred at (540, 960).
        engine::Image& face = Panel("Button", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
        button = &face.GetSceneObject().AddComponent<engine::Button>();
        const engine::TypeInfo& type = *engine::TypeRegistry::Global().Find("EventSystemTest.ClickCounter");
        button->onClick.MutableEntries().push_back({counter, nullptr, type.FindMethod("Count"), {}});
    }
    void Tap(Vector2 down, Vector2 up) {
        Touch(PointerPhase::Down, down);
        Touch(PointerPhase::Up, up);
    }

    ClickCounter* counter = nullptr;
    engine::Button* button = nullptr;
};

// The button covers x 440 to 640 and y 910 to 1010, so the move to (560, 970) stays on it and the
// release still counts as a click.
TEST_F(EventSystemTest, AClickInvokesTheResponseListOnceAndTintsWhilePressed) {
    auto* face = button->GetComponent<engine::Image>();
    Touch(PointerPhase::Down, {540, 960});
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(face->Tint(), button->pressedColor);
    EXPECT_EQ(counter->clicks, 0) << "a press alone is no click";
    Touch(PointerPhase::Moved, {560, 970});
    Touch(PointerPhase::Up, {560, 970});
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(face->Tint(), button->normalColor);
    // Further frames without input must not deliver the same release again.
    StepFrames(3);
    EXPECT_EQ(counter->clicks, 1) << "one release, one click";
}

TEST_F(EventSystemTest, ClicksNeedAPressAndReleaseOverAnInteractableButton) {
    struct Case {
        const char* name;
        Vector2 down;
        Vector2 up;
        bool interactable;
        int clicks;
    };
    const Case cases[] = {
        {"pressed and released on it", {450, 920}, {620, 1000}, true, 1},
        {"released outside", {540, 960}, {540, 1200}, true, 0},
        {"pressed outside, released on it", {540, 1200}, {540, 960}, true, 0},
        {"not interactable", {540, 960}, {540, 960}, false, 0},
    };
    for (const Case& c : cases) {
        // The cases share one counter and one button, so both are set anew each time.
        counter->clicks = 0;
        button->SetInteractable(c.interactable);
        Tap(c.down, c.up);
        EXPECT_EQ(counter->clicks, c.clicks) << c.name;
    }
}

TEST_F(EventSystemTest, TheTopMostRaycastTargetInDrawingOrderTakesThePress) {
    // A later sibling is drawn over the button; it blocks only while it catches the pointer.
    engine::Image& cover = Panel("Cover", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // Transparent but covering the whole canvas: whether a graphic catches the pointer depends on
    // its raycast flag, not on its alpha.
    cover.SetAlpha(0.0f);
    Tap({540, 960}, {540, 960});
    EXPECT_EQ(counter->clicks, 0) << "an invisible raycast target still blocks";
    EXPECT_EQ(Events().Raycast({540, 960}), &cover);

    cover.SetRaycastTarget(false);
    Tap({540, 960}, {540, 960});
    EXPECT_EQ(counter->clicks, 1);

    // A canvas of a higher sorting order is on top of a lower one, whichever was made first.
    cover.SetRaycastTarget(true);
    engine::SceneObject& overlay = world->CreateObject("Overlay");
    overlay.ReplaceTransform<engine::RectTransform>();
    auto& overlayCanvas = overlay.AddComponent<engine::Canvas>();
    engine::Image& sheet =
        Panel("Sheet", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &overlay.GetTransform());
    EXPECT_EQ(Events().Raycast({540, 960}), &sheet);
    // The overlay was made later, yet a lower sorting order puts it beneath the first canvas, so
    // the order outranks creation.
    overlayCanvas.sortingOrder = -1;
    EXPECT_EQ(Events().Raycast({540, 960}), &cover);
    // Inactive objects drop out of the raycast. With sheet and cover gone the button is hit again,
    // and (10, 10), outside the button, hits nothing.
    overlay.SetActive(false);
    cover.GetSceneObject().SetActive(false);
    EXPECT_EQ(Events().Raycast({540, 960}), button->GetComponent<engine::Image>());
    EXPECT_EQ(Events().Raycast({10, 10}), nullptr);
}

TEST_F(EventSystemTest, PressingASelectableSelectsItAndAnyOtherPressClearsTheSelection) {
    // Stretched along the bottom edge and 300 high, so the press at (540, 100) lands on it while
    // the one at (1000, 1800) lands on nothing.
    engine::Image& backdrop = Panel("Backdrop", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 300}});
    EXPECT_EQ(Events().SelectedObject(), nullptr) << "nothing is selected at first";

    Tap({540, 960}, {540, 960});
    EXPECT_EQ(Events().SelectedObject(), &button->GetSceneObject());
    StepFrames(2);
    EXPECT_EQ(Events().SelectedObject(), &button->GetSceneObject()) << "the selection outlives the click";

    Tap({540, 100}, {540, 100});
    EXPECT_EQ(Events().SelectedObject(), nullptr) << "a plain image is not selectable";
    EXPECT_EQ(Events().Raycast({540, 100}), &backdrop);

    Tap({540, 960}, {540, 960});
    Tap({1000, 1800}, {1000, 1800});
    EXPECT_EQ(Events().SelectedObject(), nullptr) << "a press on nothing clears it";

    Tap({540, 960}, {540, 960});
    // The button is still selected at this point, so the selection has to cope with its object
    // going away.
    world->Destroy(button->GetSceneObject());
    StepFrames(1);
    EXPECT_EQ(Events().SelectedObject(), nullptr) << "a destroyed selection reads as none";
}

TEST_F(EventSystemTest, PointerWentDownOnlyInTheFrameOfATouchBeginOrMainButtonPress) {
    using engine::MouseButton;
    using engine::PointerEvent;
    using engine::PointerKind;
    struct Step {
        const char* name;
        std::optional<PointerEvent> event;
        bool wentDown;
    };
    // The steps run in this order on one event system, and a step without an event is a frame with
    // no input; reordering them would change what "a frame later" and "held" test.
    const Step steps[] = {
        {"touch begins", PointerEvent{PointerKind::Touch, PointerPhase::Down, 3, {10, 10}}, true},
        {"a frame later", std::nullopt, false},
        {"touch moves", PointerEvent{PointerKind::Touch, PointerPhase::Moved, 3, {20, 10}}, false},
        {"touch ends", PointerEvent{PointerKind::Touch, PointerPhase::Up, 3, {20, 10}}, false},
        {"right button", PointerEvent{PointerKind::Mouse, PointerPhase::Down, 0, {5, 5}, MouseButton::Right},
         false},
        {"main button", PointerEvent{PointerKind::Mouse, PointerPhase::Down, 0, {5, 5}, MouseButton::Left},
         true},
        {"main button held", std::nullopt, false},
    };
    for (const Step& step : steps) {
        if (step.event) {
            Push(*step.event);
        } else {
            StepFrames(1);
        }
        EXPECT_EQ(Events().PointerWentDownThisFrame(), step.wentDown) << step.name;
    }
}

TEST_F(EventSystemTest, TouchesPressIndependentlyAndTheMouseDragsOnlyWithTheMainButton) {
    // Two fingers: the second lands outside; lifting the first over the button still clicks.
    Touch(PointerPhase::Down, {540, 960}, 1);
    Touch(PointerPhase::Down, {100, 100}, 2);
    Touch(PointerPhase::Up, {100, 100}, 2);
    EXPECT_EQ(counter->clicks, 0);
    // The first finger's press has to survive the other finger's whole press and release, so
    // presses are told apart by pointer id.
    Touch(PointerPhase::Up, {540, 960}, 1);
    EXPECT_EQ(counter->clicks, 1);

    using engine::MouseButton;
    using engine::PointerEvent;
    using engine::PointerKind;
    Push(PointerEvent{PointerKind::Mouse, PointerPhase::Down, 0, {540, 960}, MouseButton::Right});
    Push(PointerEvent{PointerKind::Mouse, PointerPhase::Up, 0, {540, 960}, MouseButton::Right});
    EXPECT_EQ(counter->clicks, 1) << "the right button does not click";
    Push(PointerEvent{PointerKind::Mouse, PointerPhase::Down, 0, {540, 960}, MouseButton::Left});
    Push(PointerEvent{PointerKind::Mouse, PointerPhase::Up, 0, {540, 960}, MouseButton::Left});
    EXPECT_EQ(counter->clicks, 2);
}

// Enter, Space and the gamepad's south button answer the shown panel: a
// press clicks the submit button enabled last that is active and
// interactable, once per press; other keys, releases and plain buttons do nothing.
TEST_F(EventSystemTest, EnterSpaceAndTheSouthButtonClickTheSubmitButtonShownLast) {
    using engine::GamepadButton;
    using engine::GamepadButtonEvent;
    using engine::Key;
    using engine::KeyEvent;
    struct Case {
        const char* name;
        engine::InputEvent event;
        int clicks;
    };
    const Case presses[] = {
        {"Enter", KeyEvent{Key::Enter, true}, 1},
        {"Space", KeyEvent{Key::Space, true}, 1},
        {"the south button", GamepadButtonEvent{GamepadButton::South, true}, 1},
        {"a release of Enter", KeyEvent{Key::Enter, false}, 0},
        {"a release of the south button", GamepadButtonEvent{GamepadButton::South, false}, 0},
        {"Escape", KeyEvent{Key::Escape, true}, 0},
        {"the east button", GamepadButtonEvent{GamepadButton::East, true}, 0},
    };
    // Runs the same inputs against either kind of button; `clicks` in the table is what a submit
    // button should count, and a plain one should count 0 throughout.
    const auto pressAll = [&](bool submitButton) {
        for (const Case& c : presses) {
            counter->clicks = 0;
            Push(c.event);
            // The extra frames would reveal a click that comes late or repeats after a single
            // press.
            StepFrames(2);
            EXPECT_EQ(counter->clicks, submitButton ? c.clicks : 0)
                << c.name << (submitButton ? " on a submit button" : " on a plain button");
        }
    };
    pressAll(false);
    // Shown again as a submit button (the setting is read when it is shown).
    button->submit = true;
    // Hiding and showing is needed for the new setting to take effect.
    button->GetSceneObject().SetActive(false);
    button->GetSceneObject().SetActive(true);
    pressAll(true);

    // A second panel's submit button shown over the first takes the press, until it is hidden.
    ClickCounter* other = &world->CreateObject("Other").AddComponent<ClickCounter>();
    // The layout is left at its defaults, as the key presses below carry no position.
    engine::Button& over = Panel("Over", {}).GetSceneObject().AddComponent<engine::Button>();
    over.submit = true;
    const engine::TypeInfo& type = *engine::TypeRegistry::Global().Find("EventSystemTest.ClickCounter");
    over.onClick.MutableEntries().push_back({other, nullptr, type.FindMethod("Count"), {}});
    // Shown again after `submit` was set, which both applies the setting and makes this the button
    // shown last.
    over.GetSceneObject().SetActive(false);
    over.GetSceneObject().SetActive(true);
    counter->clicks = 0;
    Push(KeyEvent{Key::Enter, true});
    // Each press goes to a single button: the newer one counts it and the older one stays at 0.
    EXPECT_EQ(other->clicks, 1);
    EXPECT_EQ(counter->clicks, 0);
    over.SetInteractable(false);
    Push(KeyEvent{Key::Enter, true});
    EXPECT_EQ(counter->clicks, 1) << "a button that cannot be pressed passes the press on";
    // Made interactable again first, so that hiding alone explains why the next press goes to the
    // first button.
    over.SetInteractable(true);
    over.GetSceneObject().SetActive(false);
    Push(KeyEvent{Key::Space, true});
    EXPECT_EQ(counter->clicks, 2);
    // Still 1 from its only press: neither the disabled nor the hidden state let another through.
    EXPECT_EQ(other->clicks, 1);
}

} // namespace
