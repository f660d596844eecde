/*
 * Drives a joystick with injected touches, keys and gamepad axes, one frame per event, and checks
 * the deflection it reports and when its background shows. The fixture builds an invisible touch
 * area with a ring and a handle inside it, and the tests act on that one joystick. Touches are
 * given in screen pixels, while layout and handle positions are in canvas units, so a touch at 600
 * pixels lies at 300 units. Drag leaves the finger down, so a test that goes on to another drag or
 * to the keys has to send the release itself.
 */
#include "engine/ui/Joystick.h"
#include "engine/core/SetupError.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

#include <cmath>
#include <gmock/gmock.h>

using engine::Key;
using engine::PointerPhase;
using engine::Vector2;

namespace {

// A joystick over the lower half of a 2160 x 3840 screen (two pixels per
// canvas unit), with a 200-unit background (radius 100 units, 200 pixels).
class JoystickTest : public ui_test::UiTest {
protected:
    JoystickTest() {
        GetScreen().SetSize(2160, 3840);
        engine::Image& area = Panel("Joystick", {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        // The image is there to catch the pointer over the lower half of the screen; with alpha 0
        // it does so without being seen.
        area.SetAlpha(0.0f);
        engine::RectTransform& background =
            Element("Background", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {200, 200}}, &area.GetTransform());
        background.GetSceneObject().AddComponent<engine::Image>().shape = engine::ImageShape::Ring;
        engine::RectTransform& handle = Element("Handle", {.sizeDelta = {80, 80}}, &background);
        handle.GetSceneObject().AddComponent<engine::Image>().shape = engine::ImageShape::Circle;

        // Both parts have to be set before the first frame runs, because a joystick without a
        // background throws SetupError in that frame, as the last test shows.
        engine::World::ConstructionScope scope(*world);
        joystick = &area.GetSceneObject().AddComponent<engine::Joystick>();
        joystick->background = &background;
        joystick->handle = &handle;
    }
    void ExpectValues(float horizontal, float vertical, const std::string& what) {
        EXPECT_NEAR(joystick->Horizontal(), horizontal, 1e-3f) << what;
        EXPECT_NEAR(joystick->Vertical(), vertical, 1e-3f) << what;
    }
    // A drag by `offset` pixels from `start`, left held down.
    void Drag(Vector2 start, Vector2 offset) {
        // Three events, so three frames, all with finger 0. The halfway step makes the joystick
        // follow a movement rather than a single jump.
        Touch(PointerPhase::Down, start);
        Touch(PointerPhase::Moved, start + offset * 0.5f);
        Touch(PointerPhase::Moved, start + offset);
    }
    void Press(engine::Key key, bool pressed) { Push(engine::KeyEvent{key, pressed}); }
    engine::SceneObject& BackgroundObject() { return joystick->Background()->GetSceneObject(); }

    engine::Joystick* joystick = nullptr;
};

TEST_F(JoystickTest, TheBackgroundAppearsWhereThePointerGoesDownAndHidesOnRelease) {
    StepFrames(1);
    EXPECT_FALSE(BackgroundObject().ActiveSelf()) << "hidden until touched";

    // At two pixels per unit, (600, 800) pixels is (300, 400) units, which is where the centre of
    // the background must land.
    Touch(PointerPhase::Down, {600, 800});
    EXPECT_TRUE(BackgroundObject().ActiveSelf());
    EXPECT_TRUE(joystick->IsHeld());
    const Vector2 centre = joystick->Background()->CanvasRect().Center();
    EXPECT_NEAR(centre.x, 300.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 400.0f, 1e-3f);
    ExpectValues(0, 0, "no deflection yet");

    // The pointer goes 1000 pixels, or 500 units, to the right. The handle is held at 100 units,
    // the radius of the 200-unit background.
    Touch(PointerPhase::Moved, {1600, 800});
    const Vector2 handle = joystick->Handle()->AnchoredPosition();
    EXPECT_NEAR(handle.x, 100.0f, 1e-3f) << "the handle stops at the background's radius";
    EXPECT_NEAR(handle.y, 0.0f, 1e-3f);

    Touch(PointerPhase::Up, {1600, 800});
    // Compared exactly, not within a tolerance: a release has to give a true 0, so that code
    // testing for no input can rely on it.
    EXPECT_EQ(joystick->Horizontal(), 0.0f);
    EXPECT_EQ(joystick->Vertical(), 0.0f);
    EXPECT_FALSE(BackgroundObject().ActiveSelf());
    EXPECT_FALSE(joystick->IsHeld());
    EXPECT_EQ(joystick->Handle()->AnchoredPosition(), Vector2(0, 0));

    Touch(PointerPhase::Down, {300, 300});
    EXPECT_TRUE(BackgroundObject().ActiveSelf()) << "touching again shows it again";
}

// A game hides the background in a frame that reads no deflection, as the
// frame of the touch itself does; the drag that follows shows it again.
TEST_F(JoystickTest, ABackgroundHiddenWhileHeldReturnsWithTheDrag) {
    Touch(PointerPhase::Down, {600, 800});
    BackgroundObject().SetActive(false);
    // 100 pixels is half the radius, so this frame has a deflection to read, and that brings the
    // background back.
    Touch(PointerPhase::Moved, {700, 800});
    EXPECT_TRUE(BackgroundObject().ActiveSelf());
    EXPECT_GT(joystick->Horizontal(), 0.0f);
}

TEST_F(JoystickTest, DragsReadAsDeflectionWithTheDeadZone) {
    struct Case {
        const char* name;
        Vector2 offset; // pixels; the radius is 200 pixels
        float horizontal;
        float vertical;
    };
    // Offsets are divided by the 200-pixel radius and cut to length 1, keeping their direction:
    // (-600, -2) becomes about (-1, -0.00333) and (400, 400) becomes (0.70711, 0.70711). The dead
    // zone is tested on the length of the offset: (30, 20) is 36 pixels long, or 0.18, and reads
    // 0. Past its edge the value is not rescaled, so 44 pixels reads 0.22, not a small number
    // counted from 0.2.
    const Case cases[] = {
        {"far right", {600, 0}, 1, 0},
        {"far left and a little down", {-600, -2}, -1.0f, -0.00333f},
        {"half way up", {0, 100}, 0, 0.5f},
        {"diagonal", {400, 400}, 0.70711f, 0.70711f},
        {"inside the dead zone", {30, 20}, 0, 0},
        {"just outside the dead zone", {44, 0}, 0.22f, 0},
    };
    // A fraction of the radius, so here 40 pixels.
    joystick->deadZone = 0.2f;
    for (const Case& c : cases) {
        Drag({1000, 900}, c.offset);
        ExpectValues(c.horizontal, c.vertical, c.name);
        // Releasing at the end of the drag, not at its start, shows that the last offset does not
        // linger. It also leaves the joystick free for the next case.
        Touch(PointerPhase::Up, Vector2{1000, 900} + c.offset);
        EXPECT_EQ(joystick->Direction(), Vector2(0, 0)) << c.name << ": exactly 0 after release";
        EXPECT_FALSE(BackgroundObject().ActiveSelf()) << c.name;
    }
}

TEST_F(JoystickTest, SnappingPerAxisPicksTheDirectionsSector) {
    struct Case {
        bool snapX;
        bool snapY;
        float degrees;
        float horizontal;
        float vertical;
    };
    // A snapped axis becomes -1, 0 or 1 according to the sector the direction falls in: 20 degrees
    // is plain right, 45 degrees is both axes, 80 degrees is plain up. An axis that is not snapped
    // keeps its value, so 45 degrees with only x snapped gives (1, 0.70711), and 20 degrees with
    // only y snapped gives (0.93969, 0).
    const Case cases[] = {
        {true, true, 20, 1, 0},   {true, true, 45, 1, 1},         {true, true, 80, 0, 1},
        {true, true, 200, -1, 0}, {true, false, 45, 1, 0.70711f}, {false, true, 20, 0.93969f, 0},
    };
    for (const Case& c : cases) {
        joystick->snapX = c.snapX;
        joystick->snapY = c.snapY;
        const float radians = c.degrees * 3.14159265f / 180.0f;
        // 500 pixels is well past the 200-pixel radius, so before snapping the deflection is the
        // unit vector of the angle.
        Drag({1000, 900}, Vector2{std::cos(radians), std::sin(radians)} * 500.0f);
        ExpectValues(c.horizontal, c.vertical, std::to_string(c.degrees) + " degrees");
        Touch(PointerPhase::Up, {1000, 900});
    }
}

TEST_F(JoystickTest, ADragThatStartsOnAButtonClicksItAndLeavesTheJoystickAlone) {
    // The button lies inside the joystick's area and is created after it, so both images are under
    // the pointer and the press must go to the button.
    engine::Image& face = Panel("Pause", {{0.5f, 0.25f}, {0.5f, 0.25f}, {0.5f, 0.5f}, {0, 0}, {300, 200}});
    auto& pause = face.GetSceneObject().AddComponent<engine::Button>();
    int clicks = 0;
    // The button finds its response through reflection, so the listener needs a registered type
    // with a described method. Add writes through count without a check, so count must be set
    // before the first click.
    struct Clicks : engine::Behaviour {
        using Reflected = engine::ReflectedClass<Clicks, engine::Behaviour>;
        static void Describe(engine::TypeBuilder<Clicks>& type) { type.Method("Add", &Clicks::Add); }
        void Add() { ++*count; }
        int* count = nullptr;
    };
    // Registration comes before the lookup below, which uses the type it finds by this name
    // directly.
    engine::RegisterType<Clicks>("JoystickTest.Clicks");
    auto& listener = world->CreateObject("Listener").AddComponent<Clicks>();
    listener.count = &clicks;
    pause.onClick.MutableEntries().push_back(
        {&listener,
         nullptr,
         engine::TypeRegistry::Global().Find("JoystickTest.Clicks")->FindMethod("Add"),
         {}});

    // The button's centre is at (540, 480) units, (1080, 960) pixels; it spans 600 x 400 pixels.
    Drag({1080, 960}, {200, 100});
    ExpectValues(0, 0, "the joystick never saw the press");
    EXPECT_FALSE(BackgroundObject().ActiveSelf());
    // The release at (1280, 1060) is still over the button, which reaches from 780 to 1380 across
    // and from 760 to 1160 up, so the drag counts as a click.
    Touch(PointerPhase::Up, {1280, 1060});
    EXPECT_EQ(clicks, 1);
    ExpectValues(0, 0, "after the click");
}

TEST_F(JoystickTest, KeysAndTheLeftStickSteerWhileNoPointerHoldsIt) {
    Press(Key::D, true);
    ExpectValues(1, 0, "D");
    // Two keys at once would give (1, 1); the result is brought back to length 1, so diagonal
    // steering is no faster than straight.
    Press(Key::W, true);
    ExpectValues(0.70711f, 0.70711f, "W and D");
    Press(Key::D, false);
    Press(Key::W, false);
    Press(Key::Left, true);
    ExpectValues(-1, 0, "left arrow");
    EXPECT_FALSE(BackgroundObject().ActiveSelf()) << "keys do not show the background";

    // The left arrow is still down during this drag. The pointer replaces the key's value instead
    // of adding to it, and the key takes over again after the release without a new press.
    Drag({1000, 900}, {0, 600});
    ExpectValues(0, 1, "a held pointer wins over keys");
    Touch(PointerPhase::Up, {1000, 1500});
    ExpectValues(-1, 0, "keys again once released");
    Press(Key::Left, false);
    EXPECT_EQ(joystick->Direction(), Vector2(0, 0));

    Push(engine::GamepadAxisEvent{engine::GamepadAxis::LeftX, 0.5f});
    Push(engine::GamepadAxisEvent{engine::GamepadAxis::LeftY, -0.25f});
    ExpectValues(0.5f, -0.25f, "left stick");
    // The stick rests at (0.5, -0.25), a length of about 0.56, so a dead zone of 0.6 swallows both
    // axes together.
    joystick->deadZone = 0.6f;
    StepFrames(1);
    ExpectValues(0, 0, "a resting stick inside the dead zone");
}

TEST_F(JoystickTest, ASecondFingerNeitherStealsNorReleasesIt) {
    Drag({1000, 900}, {400, 0});
    // Finger 7 presses inside the same area and moves 600 pixels up. Had it taken over, the
    // joystick would read (0, 1) instead of (1, 0).
    Touch(PointerPhase::Down, {200, 300}, 7);
    Touch(PointerPhase::Moved, {200, 900}, 7);
    ExpectValues(1, 0, "the first finger still steers");
    Touch(PointerPhase::Up, {200, 900}, 7);
    EXPECT_TRUE(joystick->IsHeld());
    ExpectValues(1, 0, "lifting the second finger changes nothing");
}

TEST_F(JoystickTest, DisablingItReleasesAndAMissingBackgroundIsASetupError) {
    Drag({1000, 900}, {400, 0});
    // No pointer-up event is sent: disabling alone has to drop the held finger, clear the
    // deflection and hide the background.
    joystick->SetEnabled(false);
    EXPECT_EQ(joystick->Direction(), Vector2(0, 0));
    EXPECT_FALSE(BackgroundObject().ActiveSelf());

    engine::SceneObject& other = Element("Broken", {}).GetSceneObject();
    // Adding the component does not throw by itself; the missing background is reported when the
    // next frame runs.
    other.AddComponent<engine::Joystick>();
    EXPECT_THROW(StepFrames(1), engine::SetupError);
}

} // namespace
