/*
 * Checks how a controller moves between states and what its clips do on the way: triggers, Play,
 * cross-fades, exit times, numeric conditions, clip events and misused parameters. Tests attach an
 * animator through AnimatorWith, set parameters, and then step, because transitions are decided
 * during a step; Play changes the current state at once. Body's x position serves as the readout
 * of clip time and blend weight. The constructor writes the Idle and Attack files for the trigger
 * and parameter tests, while the others write their own.
 */
#include "tests/engine/anim/AnimFixture.h"

#include "engine/core/Hash.h"

#include <gmock/gmock.h>

namespace anim_test {
namespace {

using testing::ElementsAre;

// Idle holds Body at x = 0, Attack moves it 0 -> 1 over 1 s (no loop) and
// goes back to Idle at its end; a trigger from any state starts Attack.
class AnimatorTest : public AnimTest {
protected:
    // The base constructor has already made the folder and the rig, so files can be written here.
    // No animator is added yet, since each test chooses its controller.
    AnimatorTest() {
        Write("Idle.json", MoveClip("Body", "[[0, 0, 0, 0], [1, 0, 0, 0]]", true));
        Write("Attack.json", MoveClip("Body", "[[0, 0, 0, 0], [1, 1, 0, 0]]"));
        // No default state is named, so play starts in Idle, the first one listed.
        Write("Attack.controller.json", R"({"type": "AnimatorController",
            "parameters": [{"name": "attack", "type": "Trigger"}],
            "layers": [{"name": "Base Layer", "states": [
                {"name": "Idle", "clip": "Idle.json"},
                {"name": "Attack", "clip": "Attack.json",
                 "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0}]}],
              "anyStateTransitions": [{"to": "Attack", "duration": 0, "canTransitionToSelf": true,
                                       "conditions": [{"parameter": "attack", "mode": "If"}]}]}]})");
    }
    // World frames never cover more than a third of a second, so a stall's
    // long step is given to the animation system itself.
    void LongAnimationStep(float seconds) { engine::AnimationSystem::Of(*world).Advance(seconds); }
    // Asks layer 0 for the full name, layer and state joined by a dot; IsName also accepts the
    // state's short name.
    bool InAttack(const engine::Animator& animator) const {
        return animator.GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Attack");
    }
};

TEST_F(AnimatorTest, ATriggerFiresOneTransitionOnce) {
    engine::Animator& animator = AnimatorWith("Attack.controller.json");
    StepFrames(1, frame);
    animator.SetTrigger("attack");
    int entries = 0;
    bool wasInAttack = false;
    // Forty frames are 4 s, four times the length of Attack, which leaves ample time for a trigger
    // that was not consumed to start it again.
    for (int i = 0; i < 40; ++i) {
        StepFrames(1, frame);
        // Counts only the change into Attack, so the many frames spent there add up to one entry.
        entries += InAttack(animator) && !wasInAttack ? 1 : 0;
        wasInAttack = InAttack(animator);
        if (i == 0) {
            EXPECT_FALSE(animator.GetBool("attack")) << "the transition consumes its trigger";
        }
    }
    // Even though the transition may restart its own state, it ran once, and
    // Attack played through to its end and back to Idle.
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(InAttack(animator));

    // A trigger reset before the step fires nothing.
    animator.SetTrigger(engine::StringToHash("attack"));
    animator.ResetTrigger("attack");
    Run(0.5f);
    EXPECT_FALSE(InAttack(animator));
}

TEST_F(AnimatorTest, PlayAtAQuarterPosesTheQuarterWayKeyframe) {
    // Two seconds long, so a quarter is the key at 0.5 s.
    Write("Quarter.json",
          R"({"type": "AnimationClip", "curves": [{"path": "Body", "property": "LocalPosition",
        "interpolation": "Smooth", "keys": [[0, 0, 0, 0], [0.5, 7, 0, 0], [2, 0, 0, 0]]}]})");
    Write("Quarter.controller.json", R"({"type": "AnimatorController", "layers": [{"name": "Base Layer",
        "states": [{"name": "Idle"}, {"name": "Attack", "clip": "Quarter.json"}]}]})");
    engine::Animator& animator = AnimatorWith("Quarter.controller.json");
    Run(0.3f);
    animator.Play("Base Layer.Attack", 0, 0.25f);
    // The first step after Play poses the requested time without adding the frame's own 0.1 s.
    // That is why x is exactly the key's 7 and the time exactly 0.25.
    StepFrames(1, frame);
    EXPECT_FLOAT_EQ(BodyX(), 7.0f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).fullPathHash,
              engine::StringToHash("Base Layer.Attack"));
    // Time moves on from there in the next step.
    StepFrames(1, frame);
    // A frame of 0.1 s is 0.05 of this 2 s clip, so the normalized time becomes 0.3.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f + frame / 2.0f, 1e-6f);
    // The key at 0.5 s is the peak, and from there x falls towards 0 at 2 s.
    EXPECT_LT(BodyX(), 7.0f);

    // The short name works too; an unknown state is reported and changes nothing.
    animator.Play("Idle");
    // No step lies between Play and this check, so the change of state is immediate.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    animator.Play("Base Layer.Jump", 0, 0.0f);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "no state \"Base Layer.Jump\""), 1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, ACrossFadeWeightsBothClipsHalfwayThrough) {
    // Both clips hold still, so whatever moves during the fade comes from the blend weights alone.
    Write("Left.json", R"({"type": "AnimationClip", "loop": true, "curves": [
        {"path": "Body", "property": "LocalPosition", "keys": [[0, 0, 0, 0], [1, 0, 0, 0]]},
        {"path": "Body/Arm", "property": "LocalRotation", "keys": [[0, 0, 0, 0], [1, 0, 0, 0]]}]})");
    Write("Right.json", R"({"type": "AnimationClip", "loop": true, "curves": [
        {"path": "Body", "property": "LocalPosition", "keys": [[0, 10, 2, 0], [1, 10, 2, 0]]},
        {"path": "Body/Arm", "property": "LocalRotation", "keys": [[0, 0, 90, 0], [1, 0, 90, 0]]}]})");
    Write("Fade.controller.json", R"({"type": "AnimatorController",
        "parameters": [{"name": "go", "type": "Bool"}],
        "layers": [{"name": "Base Layer", "states": [
            {"name": "Left", "clip": "Left.json",
             "transitions": [{"to": "Right", "duration": 1, "conditions": [{"parameter": "go", "mode": "If"}]}]},
            {"name": "Right", "clip": "Right.json"}]}]})");
    engine::Animator& animator = AnimatorWith("Fade.controller.json");
    animator.SetBool("go", true);
    StepFrames(1, frame); // the fade starts here, at weight 0
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_FLOAT_EQ(BodyX(), 0.0f);
    Run(0.5f);
    // At weight 0.5, x lies halfway from 0 to 10, y halfway from 0 to 2, and the arm's angle
    // halfway from 0 to 90.
    EXPECT_NEAR(BodyX(), 5.0f, 1e-4f);
    EXPECT_NEAR(body->GetTransform().LocalPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(arm->GetTransform().LocalEulerAngles().y, 45.0f, 1e-2f);
    // The state being left stays the current one until the fade is over.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Left"));
    Run(0.5f);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Right"));
    EXPECT_NEAR(BodyX(), 10.0f, 1e-4f);
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPoseAndGoesOnWhenEnabled) {
    // Four units in 4 s, so x equals the seconds played.
    Write("Sweep.json", MoveClip("Body", "[[0, 0, 0, 0], [4, 4, 0, 0]]"));
    Write("Sweep.controller.json", R"({"type": "AnimatorController", "layers": [{"name": "Base Layer",
        "states": [{"name": "Sweep", "clip": "Sweep.json"}]}]})");
    engine::Animator& animator = AnimatorWith("Sweep.controller.json");
    Run(1.0f);
    EXPECT_NEAR(BodyX(), 1.0f, 1e-4f);
    animator.SetEnabled(false);
    Run(1.0f);
    EXPECT_NEAR(BodyX(), 1.0f, 1e-4f);
    // Disabling takes the animator out of the system's count while the component stays on the rig.
    EXPECT_EQ(engine::AnimationSystem::Of(*world).Count(), 0);
    // A pose written by someone else stays while the animator is off.
    body->GetTransform().SetLocalPosition({-3.0f, 0.0f, 0.0f});
    Run(0.5f);
    EXPECT_FLOAT_EQ(BodyX(), -3.0f);
    animator.SetEnabled(true);
    StepFrames(1, frame);
    // Play resumes at 1.0 s and adds one frame. The 1.5 s spent disabled do not count, or x would
    // be 2.6, and the -3 written from outside is overwritten.
    EXPECT_NEAR(BodyX(), 1.1f, 1e-4f);
}

TEST_F(AnimatorTest, EventsFireOncePerPassEvenUnderALongFrame) {
    // The events are listed out of time order on purpose of the check below: Middle at 0.25 s must
    // be called before Finished at 0.5 s.
    Write("Show.json", MoveClip("Body", "[[0, 0, 0, 0], [0.5, 1, 0, 0]]", false,
                                R"(, "events": [{"time": 0.5, "method": "Finished"},
                                                {"time": 0.25, "method": "Middle"}])"));
    Write("Show.controller.json", R"({"type": "AnimatorController", "layers": [{"name": "Base Layer",
        "states": [{"name": "Show", "clip": "Show.json"}]}]})");
    AnimatorWith("Show.controller.json");
    // One step passes both events and the end of the clip, so neither may be skipped for lying
    // inside the step or at the very end.
    LongAnimationStep(1.0f);
    EXPECT_THAT(probe->calls, ElementsAre("Middle", "Finished"));
    // The clip does not loop, so holding its last pose for 2 s more must not call the events
    // again.
    Run(2.0f);
    EXPECT_THAT(probe->calls, ElementsAre("Middle", "Finished"));
}

TEST_F(AnimatorTest, ALoopingClipCallsItsEventsOnEveryPass) {
    Write("Beat.json", MoveClip("Body", "[[0, 0, 0, 0], [0.25, 1, 0, 0]]", true,
                                R"(, "events": [{"time": 0, "method": "Middle"}])"));
    Write("Beat.controller.json", R"({"type": "AnimatorController", "layers": [{"name": "Base Layer",
        "states": [{"name": "Beat", "clip": "Beat.json"}]}]})");
    AnimatorWith("Beat.controller.json");
    // Passes start at 0, 0.25, 0.5, 0.75 and 1.0 s: all reached by a 1-second frame.
    LongAnimationStep(1.0f);
    EXPECT_EQ(probe->calls.size(), 5u);
    // 1.1 s is still inside the pass that began at 1.0 s, so no call is added.
    LongAnimationStep(0.1f);
    EXPECT_EQ(probe->calls.size(), 5u);
    LongAnimationStep(0.2f); // past 1.25 s
    EXPECT_EQ(probe->calls.size(), 6u);
}

TEST_F(AnimatorTest, ExitTimesAndNumericConditionsPickTheTransition) {
    Write("Loop.json", MoveClip("Body", "[[0, 0, 0, 0], [1, 1, 0, 0]]", true));
    // `gear` starts at 2 and already meets its condition for Fast, so at first only `speed` holds
    // that transition back. Tired needs no parameter, just the exit time.
    Write("Numbers.controller.json", R"({"type": "AnimatorController",
        "parameters": [{"name": "speed", "type": "Float"}, {"name": "gear", "type": "Int", "defaultInt": 2}],
        "layers": [{"name": "Base Layer", "states": [
            {"name": "Idle", "clip": "Loop.json", "transitions": [
                {"to": "Fast", "duration": 0, "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 0.5},
                                                             {"parameter": "gear", "mode": "NotEqual", "threshold": 0}]},
                {"to": "Tired", "duration": 0, "hasExitTime": true, "exitTime": 0.45}]},
            {"name": "Fast", "clip": "Loop.json"},
            {"name": "Tired", "clip": "Loop.json",
             "transitions": [{"to": "Idle", "duration": 0, "conditions": [{"parameter": "gear", "mode": "Equals",
                                                                          "threshold": 5}]}]}]}]})");
    engine::Animator& animator = AnimatorWith("Numbers.controller.json");
    // 0.4 s into a 1 s clip is short of the exit time of 0.45.
    Run(0.4f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    Run(0.2f); // past half of the looping Idle clip
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Tired"));
    // Tired waits for exactly 5; the starting value of 2 kept it there until now.
    animator.SetInteger("gear", 5);
    StepFrames(1, frame);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // Both conditions must hold; the first transition that holds wins.
    animator.SetFloat("speed", 0.75f);
    // `speed` now passes its threshold but `gear` at 0 fails NotEqual. Idle was entered only a
    // step ago, so its exit time cannot take it to Tired either.
    animator.SetInteger("gear", 0);
    StepFrames(1, frame);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    animator.SetInteger("gear", 1);
    StepFrames(1, frame);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Fast"));
    // Unlike a trigger, numeric parameters are not consumed by the transition they allow.
    EXPECT_EQ(animator.GetInteger("gear"), 1);
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 0.75f);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreReportedOnceAndIgnored) {
    engine::Animator& animator = AnimatorWith("Attack.controller.json");
    // Repeats both mistakes so that the counts below show one warning for each, not one for each
    // call.
    for (int i = 0; i < 3; ++i) {
        animator.SetBool("fly", true);
        animator.SetFloat("attack", 1.0f);
    }
    // Setting an unknown name does not create it, and reading it gives false.
    EXPECT_FALSE(animator.GetBool("fly"));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "has no parameter \"fly\""), 1);
    EXPECT_EQ(
        log.CountContaining(engine::LogLevel::Warning, "\"attack\" of Attack.controller.json is a Trigger"),
        1);
    StepFrames(1, frame);
    // The mistyped SetFloat must not have set the trigger, which would have started Attack in this
    // step.
    EXPECT_FALSE(InAttack(animator));
}

} // namespace
} // namespace anim_test
