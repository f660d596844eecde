/*
 * Tests the component that plays named tween entries: when entries start, how they are replayed,
 * killed or completed by name or all together, and what its record of played tweens holds
 * afterwards. Helpers build presets and entries whose start and complete responses append text to
 * probe->notes, so the order and number of callbacks can be compared. A test creates the tweener
 * inactive, fills Entries(), activates the object and then advances time with Run. Most targets
 * move linearly along x, which makes the position a direct measure of elapsed time.
 */
#include "game/tween/DOTweener.h"
#include "engine/core/SetupError.h"
#include "engine/ui/RectTransform.h"
#include "game/tween/DOAnchorMover.h"
#include "game/tween/DOMover.h"
#include "game/tween/DOScaler.h"
#include "game/tween/DOSequence.h"
#include "tests/game/tween/TweenPresetFixture.h"

#include <gtest/gtest.h>

namespace {

namespace DOTween = Tarvel::DOTween;
using Tarvel::General::ToType;

// Entry and Count share a naming rule: an entry called "a" leaves the notes "a start" and "a
// complete", and the tests search for exactly these texts.
class Tweener : public TweenPresetFixture {
protected:
    // A linear move of the target's x to `x`.
    std::shared_ptr<DOTween::DOMover> MoveX(float x, float seconds, int loops = 0) {
        auto mover = std::make_shared<DOTween::DOMover>();
        mover->Duration = seconds;
        mover->Ease = engine::Ease::Linear;
        mover->LoopCount = loops;
        // The flags name y and z although x is the axis that moves, so they must not be read as
        // the list of moved axes.
        mover->TargetPosition = {ToType::ToY | ToType::ToZ, x, 0.0f, 0.0f};
        return mover;
    }
    DOTween::NamedDOer Entry(const std::string& name, engine::Component& target,
                             std::shared_ptr<DOTween::DOBase> preset,
                             DOTween::PlayOptions when = DOTween::PlayOptions::DontPlay) {
        // With the default DontPlay an entry stays idle on activation and runs only when a test
        // asks for it.
        DOTween::NamedDOer entry;
        entry.tweenName = name;
        entry.tween = DOTween::DOer(engine::Ref<engine::Component>(&target), std::move(preset),
                                    Notes(name + " start"), Notes(name + " complete"));
        entry.playOptions = when;
        return entry;
    }
    // A tweener on a new, inactive object, so that its entries are set before it wakes.
    DOTween::DOTweener& MakeTweener(engine::SceneObject*& object) {
        object = &world->CreateObject("Tweener");
        // Deactivating comes before AddComponent, otherwise the tweener would wake with no
        // entries. The caller gets the object back through the reference and has to activate it
        // after filling them.
        object->SetActive(false);
        return object->AddComponent<DOTween::DOTweener>();
    }
    int Count(const std::string& note) const {
        return static_cast<int>(std::count(probe->notes.begin(), probe->notes.end(), note));
    }
};

TEST_F(Tweener, PlaysEntriesWhenCreatedEnabledAndStarted) {
    engine::SceneObject* object = nullptr;
    DOTween::DOTweener& tweener = MakeTweener(object);
    engine::Transform& target = world->CreateObject("Target").GetTransform();
    auto shortMove = MoveX(1.0f, 0.1f);
    // The entries are listed in the reverse of their expected start order, so the result can only
    // come from the life cycle and not from list position. All four share one preset object.
    tweener.Entries() = {Entry("start", target, shortMove, DOTween::PlayOptions::PlayOnStart),
                         Entry("enabled", target, shortMove, DOTween::PlayOptions::PlayOnEnabled),
                         Entry("awake", target, shortMove, DOTween::PlayOptions::PlayOnAwake),
                         Entry("never", target, shortMove, DOTween::PlayOptions::DontPlay)};
    object->SetActive(true);
    StepFrames(1, frame);
    // Awake, then OnEnable, then (before the first frame) Start; start callbacks in that order.
    const std::vector<std::string> starts{"awake start", "enabled start", "start start"};
    // Guards the slice of three below, which would run past the end of a shorter list.
    ASSERT_GE(probe->notes.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(probe->notes.begin(), probe->notes.begin() + 3), starts);
    // The moves last 0.1 s and only one frame has passed, so the three are still recorded; "never"
    // was not played.
    EXPECT_EQ(tweener.PlayedTweens().size(), 3u);

    // Disabling stops nothing; re-enabling plays the enabled entry anew from where the target is.
    probe->notes.clear();
    // Kept as a handle, so that the replay can be recognised as a different tween recorded under
    // the same name.
    engine::Tween first = tweener.PlayedTweens().at("enabled");
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(tweener.PlayedTweens().at("enabled") == first);
    // Longer than the 0.1 s move, which leaves time for any unwanted start to be noted.
    Run(0.2f);
    EXPECT_EQ(Count("enabled start"), 1);
    EXPECT_EQ(Count("awake start"), 0);
    EXPECT_EQ(Count("never start"), 0);
}

TEST_F(Tweener, PlayAllAlsoPlaysDontPlayEntriesAndReplacesTheRecord) {
    engine::SceneObject* object = nullptr;
    DOTween::DOTweener& tweener = MakeTweener(object);
    engine::Transform& target = world->CreateObject("Target").GetTransform();
    tweener.Entries() = {Entry("a", target, MoveX(1.0f, 1.0f)), Entry("b", target, MoveX(2.0f, 1.0f))};
    object->SetActive(true);
    tweener.PlayAll();
    engine::Tween oldA = tweener.PlayedTweens().at("a");
    tweener.PlayAll();
    // The second PlayAll ends the earlier tween without completing it, so no "a complete" is
    // noted, and the two names are recorded once each.
    EXPECT_FALSE(oldA.IsActive());
    EXPECT_EQ(Count("a complete"), 0);
    EXPECT_EQ(tweener.PlayedTweens().size(), 2u);
}

TEST_F(Tweener, PlayNamedKillsTheRunningOnesFirstThenPlaysInOrder) {
    engine::SceneObject* object = nullptr;
    DOTween::DOTweener& tweener = MakeTweener(object);
    engine::Transform& a = world->CreateObject("A").GetTransform();
    engine::Transform& b = world->CreateObject("B").GetTransform();
    tweener.Entries() = {Entry("a", a, MoveX(1.0f, 1.0f)), Entry("b", b, MoveX(2.0f, 1.0f))};
    object->SetActive(true);
    // After 0.5 s b is halfway to 2, at x = 1. The replay then covers 1 to 2 in a full second, so
    // 0.05 s later x is 1.05.
    tweener.PlayNamed({"b"});
    Run(0.5f);
    tweener.PlayNamed({"a", "b"});
    Run(0.05f);
    EXPECT_EQ(Count("b complete"), 0);
    // The killed run of b leaves only its start note; a kill without completion calls no complete
    // response.
    const std::vector<std::string> expected{"b start", "a start", "b start"};
    EXPECT_EQ(probe->notes, expected);
    // b started over from where it was killed (half way).
    EXPECT_NEAR(b.Position().x, 1.0f + 0.05f, 1e-3f);
}

TEST_F(Tweener, KillAndCompleteByName) {
    struct Case {
        const char* name;
        std::function<void(DOTween::DOTweener&)> act;
        int completions;
        float x;
    };
    // Each action comes at 0.25 s of a one-second move to 1. A plain kill freezes x at 0.25 with
    // no completion, while the completing variants jump to 1 and complete once.
    const std::vector<Case> cases{
        {"kill",
         [](DOTween::DOTweener& t) {
             // An unknown name is ignored here, whereas PlayNamed throws for one.
             t.KillNamed(false, {"move", "unknown"});
         },
         0, 0.25f},
        {"kill completing", [](DOTween::DOTweener& t) { t.KillNamed(true, {"move"}); }, 1, 1.0f},
        {"complete", [](DOTween::DOTweener& t) { t.CompleteNamed(false, {"move"}); }, 1, 1.0f},
        {"kill all completing", [](DOTween::DOTweener& t) { t.KillAll(true); }, 1, 1.0f},
    };
    for (const Case& c : cases) {
        // The cases share one world and one probe, so old notes have to go; each case builds its
        // own tweener and target.
        probe->notes.clear();
        engine::SceneObject* object = nullptr;
        DOTween::DOTweener& tweener = MakeTweener(object);
        engine::Transform& target = world->CreateObject("Target").GetTransform();
        tweener.Entries() = {Entry("move", target, MoveX(1.0f, 1.0f))};
        object->SetActive(true);
        tweener.PlayAll();
        Run(0.25f);
        c.act(tweener);
        // No time passes between the action and these checks, so the response has to run inside
        // the call itself.
        EXPECT_EQ(Count("move complete"), c.completions) << c.name;
        EXPECT_NEAR(target.Position().x, c.x, 1e-3f) << c.name;
        EXPECT_TRUE(tweener.PlayedTweens().empty()) << c.name;
    }
}

TEST_F(Tweener, CompleteAllFiresSequenceCallbacksOnlyWhenAsked) {
    for (const bool withCallbacks : {false, true}) {
        probe->notes.clear();
        engine::SceneObject* object = nullptr;
        DOTween::DOTweener& tweener = MakeTweener(object);
        engine::Transform& target = world->CreateObject("Target").GetTransform();
        auto sequence = std::make_shared<DOTween::DOSequence>();
        DOTween::DOerSequence move;
        // The inner move gets empty response lists, which leaves the callback and the sequence
        // itself as the only sources of notes.
        move.DOer = DOTween::DOer(engine::Ref<engine::Component>(&target), MoveX(3.0f, 1.0f), {}, {});
        DOTween::DOerSequence callback;
        // Appended after the one-second move, the callback is due at 1 s. At 0.2 s it is still
        // ahead, so completion has to jump over it, and withCallbacks decides whether it runs.
        callback.DOerType = DOTween::DOerType::AppendCallback;
        callback.callback = Notes("appended");
        sequence->DOers = {move, callback};
        tweener.Entries() = {Entry("sequence", *probe, sequence)};
        object->SetActive(true);
        tweener.PlayAll();
        Run(0.2f);
        tweener.CompleteAll(withCallbacks);
        EXPECT_EQ(Count("appended"), withCallbacks ? 1 : 0);
        // The flag covers callbacks inside the sequence only; the entry's own complete response
        // runs either way.
        EXPECT_EQ(Count("sequence complete"), 1);
        EXPECT_NEAR(target.Position().x, 3.0f, 1e-4f);
    }
}

TEST_F(Tweener, EndlessTweensKeepRunningButLeaveTheRecord) {
    engine::SceneObject* object = nullptr;
    DOTween::DOTweener& tweener = MakeTweener(object);
    engine::Transform& target = world->CreateObject("Target").GetTransform();
    // A loop count of -1 makes the tween endless, so it has no final state to complete to.
    tweener.Entries() = {Entry("spin", target, MoveX(1.0f, 1.0f, -1))};
    object->SetActive(true);
    tweener.PlayAll();
    engine::Tween spin = tweener.PlayedTweens().at("spin");
    tweener.CompleteAll(true);
    EXPECT_TRUE(spin.IsActive());
    EXPECT_TRUE(tweener.PlayedTweens().empty());
    // The record was emptied by CompleteAll, so KillAll finds nothing and the tween goes on.
    tweener.KillAll(false);
    EXPECT_TRUE(spin.IsActive());
    // With the record empty, this handle is what the test has left to end the tween.
    spin.Kill();
}

TEST_F(Tweener, SequencePresetRunsItsTimeline) {
    engine::SceneObject* object = nullptr;
    DOTween::DOTweener& tweener = MakeTweener(object);
    engine::Transform& a = world->CreateObject("A").GetTransform();
    engine::Transform& b = world->CreateObject("B").GetTransform();
    engine::Transform& c = world->CreateObject("C").GetTransform();
    auto entry = [&](DOTween::DOerType type, engine::Transform& target, float seconds,
                     const std::string& name) {
        DOTween::DOerSequence e;
        e.DOerType = type;
        e.DOer = DOTween::DOer(engine::Ref<engine::Component>(&target), MoveX(1.0f, seconds),
                               Notes(name + " start"), Notes(name + " complete"));
        return e;
    };
    DOTween::DOerSequence inserted;
    inserted.DOerType = DOTween::DOerType::InsertCallback;
    // Insert time counts from the start of the sequence, so the callback runs at 0.25 s although
    // it is last in the list.
    inserted.insertTime = 0.25f;
    inserted.callback = Notes("callback");
    auto sequence = std::make_shared<DOTween::DOSequence>();
    // A runs from 0 to 1 s, B joins it from 0 to 0.5 s, and C is appended after A, from 1 to 2 s.
    sequence->DOers = {entry(DOTween::DOerType::Append, a, 1.0f, "A"),
                       entry(DOTween::DOerType::Join, b, 0.5f, "B"),
                       entry(DOTween::DOerType::Append, c, 1.0f, "C"), inserted};
    // The component the sequence is played on moves nothing.
    tweener.Entries() = {Entry("timeline", *probe, sequence)};
    object->SetActive(true);
    tweener.PlayAll();
    // 0.3 s lies past the callback at 0.25 s but before B ends at 0.5 s, so no completion is noted
    // yet.
    Run(0.3f);
    EXPECT_EQ(probe->notes, (std::vector<std::string>{"timeline start", "A start", "B start", "callback"}));
    // At 1 s in total A and B have arrived and C is only about to start.
    Run(0.7f);
    EXPECT_NEAR(b.Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(a.Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(c.Position().x, 0.0f, 1e-4f);
    // At 1.5 s C is half way through its second.
    Run(0.5f);
    EXPECT_NEAR(c.Position().x, 0.5f, 1e-3f);
    // The total of 2.1 s passes the end of C and of the whole sequence at 2 s.
    Run(0.6f);
    EXPECT_EQ(Count("C complete"), 1);
    EXPECT_EQ(Count("timeline complete"), 1);
    EXPECT_EQ(probe->GetTransform().Position(), engine::Vector3(0.0f));
}

// Only punches and shakes of position, rotation and scale are declined at a
// duration of 0; those of an anchored position end at once, so their entry's
// start and complete lists run.
TEST_F(Tweener, ZeroDurationPunchesAndShakesOfAnAnchoredPositionRunTheirLists) {
    struct Case {
        const char* name;
        DOTween::DOType type;
        bool anchored;
        // How often the start list and the complete list are each expected to run.
        int lists;
    };
    const std::vector<Case> cases{{"anchored punch", DOTween::DOType::Punch, true, 1},
                                  {"anchored shake", DOTween::DOType::Shake, true, 1},
                                  {"position punch", DOTween::DOType::Punch, false, 0}};
    for (const Case& c : cases) {
        probe->notes.clear();
        engine::SceneObject* object = nullptr;
        DOTween::DOTweener& tweener = MakeTweener(object);
        // One RectTransform serves both kinds of preset, as it has an anchored position and is
        // also accepted as the target of a position move.
        engine::RectTransform& rect = world->CreateObject("Panel").ReplaceTransform<engine::RectTransform>();
        rect.SetAnchoredPosition({5.0f, 5.0f});
        std::shared_ptr<DOTween::DOBase> preset;
        if (c.anchored) {
            auto mover = std::make_shared<DOTween::DOAnchorMover>();
            // Duration is not set in either branch, so both presets run with their default.
            mover->Type = c.type;
            mover->TargetPosition = {ToType::None, 10.0f, 10.0f};
            preset = mover;
        } else {
            auto mover = std::make_shared<DOTween::DOMover>();
            mover->Type = c.type;
            mover->TargetPosition = {ToType::None, 10.0f, 10.0f, 0.0f};
            preset = mover;
        }
        tweener.Entries() = {Entry("hit", rect, preset)};
        object->SetActive(true);
        tweener.PlayAll();
        // at() throws for a missing name, so even the declined punch must be recorded, though with
        // an inactive tween.
        EXPECT_EQ(tweener.PlayedTweens().at("hit").IsActive(), c.anchored) << c.name;
        Run(frame);
        EXPECT_EQ(Count("hit start"), c.lists) << c.name;
        EXPECT_EQ(Count("hit complete"), c.lists) << c.name;
        // Neither outcome may leave an offset behind: the target stays at (5, 5) despite the
        // strength of 10.
        EXPECT_EQ(rect.AnchoredPosition(), engine::Vector2(5.0f, 5.0f)) << c.name;
    }
}

TEST_F(Tweener, MissingAndDuplicateNamesStopTheOperation) {
    engine::SceneObject* object = nullptr;
    DOTween::DOTweener& tweener = MakeTweener(object);
    engine::Transform& target = world->CreateObject("Target").GetTransform();
    tweener.Entries() = {Entry("a", target, MoveX(1.0f, 1.0f)), Entry("a", target, MoveX(2.0f, 1.0f)),
                         Entry("c", target, MoveX(3.0f, 1.0f))};
    object->SetActive(true);
    // Entries play in list order: the first "a" starts and is recorded, the second one throws, and
    // "c" is never reached.
    EXPECT_THROW(tweener.PlayAll(), engine::SetupError);
    EXPECT_EQ(tweener.PlayedTweens().size(), 1u);
    EXPECT_EQ(tweener.PlayedTweens().count("c"), 0u);
    // The running "a" is killed and dropped from the record before anything plays. Then "c"
    // starts, "missing" throws, and "a" is not played again, which leaves only "c" recorded.
    EXPECT_THROW(tweener.PlayNamed({"c", "missing", "a"}), engine::SetupError);
    EXPECT_EQ(tweener.PlayedTweens().count("c"), 1u);
    EXPECT_EQ(tweener.PlayedTweens().count("a"), 0u);
}

TEST_F(Tweener, ResponsesMayReplayEntriesWhileKillAllWalksTheRecord) {
    engine::SceneObject* object = nullptr;
    DOTween::DOTweener& tweener = MakeTweener(object);
    engine::Transform& target = world->CreateObject("Target").GetTransform();
    DOTween::NamedDOer first = Entry("first", target, MoveX(1.0f, 1.0f));
    // Completing "first" plays "second" on the same tweener, in the middle of KillAll's walk.
    const engine::TypeInfo* type = engine::TypeRegistry::Global().Find("DOTweener");
    // The response calls PlayNamed on the tweener with the stored argument "second". It is added
    // before first is copied into Entries(), since a later change to this local would not reach
    // the copy.
    first.tween.OnComplete.MutableEntries().push_back(engine::ResponseEntry{
        engine::Ref<engine::Component>(&tweener), {}, type->FindMethod("PlayNamed"), std::string("second")});
    tweener.Entries() = {first, Entry("second", target, MoveX(2.0f, 1.0f))};
    object->SetActive(true);
    tweener.PlayNamed({"first", "second"});
    // Taken before KillAll, because the replay records a new tween under the same name.
    engine::Tween oldSecond = tweener.PlayedTweens().at("second");
    // If KillAll emptied the record after its walk instead of before, the tween added by the
    // response would be lost from it.
    tweener.KillAll(true);
    // The replayed second is recorded and runs; the old one, still in the walk, was completed and killed.
    ASSERT_EQ(tweener.PlayedTweens().size(), 1u);
    EXPECT_TRUE(tweener.PlayedTweens().at("second").IsActive());
    EXPECT_FALSE(oldSecond.IsActive());
    // The replayed move lasts one second and ends at 2 wherever x stood when it began.
    Run(1.0f);
    EXPECT_NEAR(target.Position().x, 2.0f, 1e-3f);
}

} // namespace
