/*
 * Tests a drag hint whose hand image travels along a looping path while its text blinks, until the
 * player presses. The fixture builds text, infinity image and hand as inactive objects, each with
 * a recorder that writes its lifecycle calls into one shared journal. Tests switch them on through
 * ShowHint, step the world, then read positions, alpha values or the journal. Input is queued with
 * Push and takes effect when the next frame runs.
 */
#include "game/ui/HandGesture.h"

#include "engine/core/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/GameModules.h"
#include "tests/support/RecordingBehaviour.h"
#include "tests/support/WorldFixture.h"

#include <cmath>
#include <gmock/gmock.h>
#include <numbers>

namespace {

// The hint as the game scene has it: drag text, infinity image, and the hand
// image carrying the gesture, all set up while inactive and shown together.
class HandGestureTest : public testing_support::WorldFixture {
protected:
    // The two radii differ, as do the two rates, so a mix-up of the axes would change the expected
    // positions. The offset moves the path down by 200 and leaves x alone.
    HandGestureTest() : WorldFixture(GameModules()) {
        text = &Element("DragText").AddComponent<engine::TextLabel>();
        infinity = &Element("Infinity").AddComponent<engine::Image>();
        hand = &Element("Hand");
        handImage = &hand->AddComponent<engine::Image>();
        gesture = &hand->AddComponent<HandGesture>();
        gesture->_dragText = text;
        gesture->_handImage = handImage;
        gesture->_infinityImage = infinity;
        gesture->_radiusCos = 100.0f;
        gesture->_radiusSin = 50.0f;
        gesture->_rateCos = 1.0f;
        gesture->_rateSin = 2.0f;
        gesture->_offset = {0.0f, -200.0f};
    }

    // The recorders write into this fixture's journal up to the world's end.
    ~HandGestureTest() override { world.reset(); }

    // The object is made inactive before it gets components, so their enabling waits until
    // ShowHint. The recorder prefixes its entries with the given name, as in "Hand.OnDisable".
    engine::SceneObject& Element(const std::string& name) {
        engine::SceneObject& object = world->CreateObject(name);
        object.SetActive(false);
        object.ReplaceTransform<engine::RectTransform>();
        object.AddComponent<testing_support::RecordingBehaviour>(&journal, name);
        return object;
    }
    // Uses the same order as the interface manager's tutorial call: text, hand, infinity image.
    void ShowHint() {
        text->GetSceneObject().SetActive(true);
        hand->SetActive(true);
        infinity->GetSceneObject().SetActive(true);
    }
    engine::Vector2 HandAt() const { return handImage->GetRectTransform()->AnchoredPosition(); }
    // Only queues the event, so a test must run a frame before it looks for the effect. Position
    // and pointer number are the same for every event.
    void Push(engine::PointerKind kind, engine::PointerPhase phase, engine::MouseButton button) {
        engine::Input::Of(*world).Push(engine::PointerEvent{kind, phase, 0, {300.0f, 400.0f}, button});
    }

    std::vector<std::string> journal;
    engine::TextLabel* text = nullptr;
    engine::Image* infinity = nullptr;
    engine::SceneObject* hand = nullptr;
    engine::Image* handImage = nullptr;
    HandGesture* gesture = nullptr;
};

TEST_F(HandGestureTest, ThePathFollowsTheRadiiRatesAndOffset) {
    struct Case {
        double seconds;
        float x;
        float y;
    };
    const double pi = std::numbers::pi;
    const Case cases[] = {
        {0.0, 100.0f, -200.0f}, {pi / 4.0, 70.7107f, -150.0f},        {pi / 2.0, 0.0f, -200.0f},
        {pi, -100.0f, -200.0f}, {3.0 * pi / 4.0, -70.7107f, -250.0f},
    };
    for (const Case& c : cases) {
        // Asks for the position at a given time directly, so the hint can stay inactive and no
        // frame is needed.
        const engine::Vector2 at = gesture->HandPosition(c.seconds);
        EXPECT_NEAR(at.x, c.x, 1e-3) << c.seconds;
        EXPECT_NEAR(at.y, c.y, 1e-3) << c.seconds;
    }
}

// The phase is that of the game's clock, not of the moment the hint appeared.
TEST_F(HandGestureTest, TheHandMovesOnTheGameClock) {
    ShowHint();
    StepFrames(1);
    const double first = world->GetTime().Now();
    EXPECT_NEAR(HandAt().x, 100.0 * std::cos(first), 1e-3);
    EXPECT_NEAR(HandAt().y, 50.0 * std::sin(2.0 * first) - 200.0, 1e-3);

    // Hides the hand for a second while the clock runs on. A path that restarted on showing would
    // put x near 100, whereas the clock's phase gives roughly 100 cos(1) = 54.
    hand->SetActive(false);
    StepSeconds(1.0f);
    hand->SetActive(true);
    StepFrames(1);
    const double now = world->GetTime().Now();
    // Guards the comparison: with too little time passed, a restarted path and a continued one
    // would be hard to tell apart.
    ASSERT_GT(now, 1.0);
    EXPECT_NEAR(HandAt().x, 100.0 * std::cos(now), 1e-3);
    EXPECT_NEAR(HandAt().y, 50.0 * std::sin(2.0 * now) - 200.0, 1e-3);
}

// One fade takes a second, so the text is at half alpha after odd seconds and at full alpha after
// even ones. The checks fall at 1, 2 and 13 seconds, the last one far enough on to show that the
// blink does not stop after a few rounds.
TEST_F(HandGestureTest, TheTextBlinksBetweenFullAndHalfAlphaForever) {
    // An odd starting value shows that the hint sets full alpha itself, as soon as it is shown and
    // before a frame runs.
    text->SetAlpha(0.2f);
    ShowHint();
    EXPECT_FLOAT_EQ(text->Alpha(), 1.0f);
    StepSeconds(1.0f);
    EXPECT_NEAR(text->Alpha(), 0.5f, 0.02f);
    StepSeconds(1.0f);
    EXPECT_NEAR(text->Alpha(), 1.0f, 0.02f);
    StepSeconds(11.0f);
    EXPECT_NEAR(text->Alpha(), 0.5f, 0.02f);

    // Showing the hint again continues the same blink: a restarted one would
    // stand at half alpha a second later instead of full.
    text->GetSceneObject().SetActive(false);
    hand->SetActive(false);
    ShowHint();
    // This is the fourteenth second of the blink, an even one, so full alpha is expected.
    StepSeconds(1.0f);
    EXPECT_NEAR(text->Alpha(), 1.0f, 0.02f);
}

TEST_F(HandGestureTest, TheFirstTouchHidesTheInfinityImageTheHandAndTheTextInThatOrder) {
    ShowHint();
    StepFrames(1);
    // Drops the entries from showing the hint, leaving those caused by the touch.
    journal.clear();
    Push(engine::PointerKind::Touch, engine::PointerPhase::Down, engine::MouseButton::Left);
    StepFrames(1);
    std::vector<std::string> disabled;
    for (const std::string& entry : journal) {
        // Other lifecycle entries may sit between these, and just the order of the disabling
        // matters. The text comes last, so the gesture still finishes its work after its own
        // object has been switched off.
        if (entry.ends_with(".OnDisable")) {
            disabled.push_back(entry);
        }
    }
    EXPECT_THAT(disabled, testing::ElementsAre("Infinity.OnDisable", "Hand.OnDisable", "DragText.OnDisable"));
}

// A touch or the left button hides all three elements together. Another button, or a move without
// a press, leaves them all visible.
TEST_F(HandGestureTest, OnlyThePrimaryPointerGoingDownHidesTheHint) {
    struct Case {
        const char* label;
        engine::PointerKind kind;
        engine::PointerPhase phase;
        engine::MouseButton button;
        bool hides;
    };
    const Case cases[] = {
        {"touch begins", engine::PointerKind::Touch, engine::PointerPhase::Down, engine::MouseButton::Left,
         true},
        {"left button", engine::PointerKind::Mouse, engine::PointerPhase::Down, engine::MouseButton::Left,
         true},
        {"right button", engine::PointerKind::Mouse, engine::PointerPhase::Down, engine::MouseButton::Right,
         false},
        {"mouse moves", engine::PointerKind::Mouse, engine::PointerPhase::Moved, engine::MouseButton::Left,
         false},
    };
    for (const Case& c : cases) {
        // The cases share one world, so the hint is switched on again in case the previous case
        // hid it.
        ShowHint();
        StepFrames(1);
        Push(c.kind, c.phase, c.button);
        StepFrames(1);
        EXPECT_EQ(!hand->ActiveSelf(), c.hides) << c.label;
        EXPECT_EQ(!infinity->GetSceneObject().ActiveSelf(), c.hides) << c.label;
        EXPECT_EQ(!text->GetSceneObject().ActiveSelf(), c.hides) << c.label;
        // Releases the pointer and lets a frame take the release in, so that the next case starts
        // without a button held over.
        Push(c.kind, engine::PointerPhase::Up, c.button);
        StepFrames(1);
    }
}

} // namespace
