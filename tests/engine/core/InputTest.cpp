/*
 * Checks how pushed input events become the state that game code reads during a frame. Events wait
 * in a queue until the world steps; that step makes them the frame's events and updates held keys,
 * pointers and axes. What happened "this frame" is gone after the next step, while held state and
 * axis values last until another event changes them. Losing focus also acts on the world's time,
 * which stops until focus returns.
 */
#include "engine/core/Input.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

using engine::Input;
using engine::Key;
using engine::PointerEvent;
using engine::PointerKind;
using engine::PointerPhase;

namespace {

class InputTest : public testing_support::WorldFixture {
protected:
    // Initialised after the base class has built the world, whose own input this is.
    Input& input = Input::Of(*world);
};

TEST_F(InputTest, EventsPushedBetweenFramesDescribeTheNextFrame) {
    input.Push(engine::KeyEvent{Key::W, true});
    input.Push(PointerEvent{PointerKind::Touch, PointerPhase::Down, 4, {10, 20}});
    EXPECT_FALSE(input.KeyHeld(Key::W)) << "nothing is delivered before the frame";
    StepFrames(1);
    EXPECT_EQ(input.FrameEvents().size(), 2u);
    EXPECT_TRUE(input.KeyHeld(Key::W));
    EXPECT_TRUE(input.KeyPressedThisFrame(Key::W));
    EXPECT_TRUE(input.PrimaryPointerWentDown());
    EXPECT_EQ(input.PointerPosition(PointerKind::Touch, 4), engine::Vector2(10, 20));

    // A move neither presses nor releases, so the pointer's position changes while
    // PrimaryPointerWentDown goes back to false.
    input.Push(PointerEvent{PointerKind::Touch, PointerPhase::Moved, 4, {30, 20}});
    StepFrames(1);
    EXPECT_TRUE(input.KeyHeld(Key::W)) << "held keys stay held";
    EXPECT_FALSE(input.KeyPressedThisFrame(Key::W));
    EXPECT_FALSE(input.PrimaryPointerWentDown());
    EXPECT_EQ(input.PointerPosition(PointerKind::Touch, 4), engine::Vector2(30, 20));

    // A press and release inside one frame: seen as pressed, no longer held.
    input.Push(engine::KeyEvent{Key::Space, true});
    // Both events reach the same frame, so pressed and released are both true; the held state
    // follows the later one.
    input.Push(engine::KeyEvent{Key::Space, false});
    // A cancelled touch ends the hold just as a lifted one would.
    input.Push(PointerEvent{PointerKind::Touch, PointerPhase::Cancelled, 4, {30, 20}});
    input.Push(engine::GamepadAxisEvent{engine::GamepadAxis::LeftY, -0.5f});
    StepFrames(1);
    EXPECT_TRUE(input.KeyPressedThisFrame(Key::Space));
    EXPECT_TRUE(input.KeyReleasedThisFrame(Key::Space));
    EXPECT_FALSE(input.KeyHeld(Key::Space));
    EXPECT_FALSE(input.PointerHeld(PointerKind::Touch, 4));
    EXPECT_EQ(input.Axis(engine::GamepadAxis::LeftY), -0.5f);
    StepFrames(1);
    EXPECT_TRUE(input.FrameEvents().empty());
    EXPECT_EQ(input.Axis(engine::GamepadAxis::LeftY), -0.5f) << "axes keep their last value";
}

TEST_F(InputTest, OnlyTheMainMouseButtonHoldsThePointer) {
    input.Push(PointerEvent{PointerKind::Mouse, PointerPhase::Down, 0, {5, 5}, engine::MouseButton::Right});
    StepFrames(1);
    EXPECT_FALSE(input.PrimaryPointerWentDown());
    EXPECT_FALSE(input.PointerHeld(PointerKind::Mouse, 0));
    // The right button's press stays in the frame's event list even though it does not count as
    // the primary pointer going down.
    EXPECT_EQ(input.FramePointerEvents().size(), 1u) << "still reported to whoever wants it";

    // Names no button, and so takes the event's default, which counts as the main one.
    input.Push(PointerEvent{PointerKind::Mouse, PointerPhase::Down, 0, {5, 5}});
    StepFrames(1);
    EXPECT_TRUE(input.PrimaryPointerWentDown());
    EXPECT_TRUE(input.PointerHeld(PointerKind::Mouse, 0));
}

TEST_F(InputTest, GameTimeStandsStillFromTheFrameAfterTheFocusIsLostUntilItComesBack) {
    engine::Time& time = world->GetTime();
    time.SetTimeScale(0.5f);
    input.Push(engine::FocusEvent{false});
    world->Step(0.1f);
    // Read after the frame that delivered the loss, because time stops only from the following
    // frame on.
    const double frozenAt = time.Now();
    // A second loss (a window that loses focus twice) must not take the paused scale for the game's own.
    input.Push(engine::FocusEvent{false});
    world->Step(0.1f);
    world->Step(0.1f);
    EXPECT_EQ(time.Now(), frozenAt);
    EXPECT_TRUE(input.PausedForFocus());

    input.Push(engine::FocusEvent{true});
    world->Step(0.1f);
    world->Step(0.1f);
    EXPECT_FALSE(input.PausedForFocus());
    // Had the second loss saved the scale in force at that moment, zero would be restored here
    // instead of 0.5.
    EXPECT_FLOAT_EQ(time.TimeScale(), 0.5f);
    // Of the two steps since focus returned, only the second counts: 0.1 s at half speed adds 0.05
    // s.
    EXPECT_NEAR(time.Now(), frozenAt + 0.05, 1e-6) << "the frame the focus came back on is still paused";
}

} // namespace
