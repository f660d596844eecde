/*
 * Checks the tween presets, which are data objects that turn their fields into a running tween
 * when played on a target. A test fills a preset in code or loads it from JSON, plays it on a
 * fresh object, steps the world in fixed frames and compares the target with values worked out by
 * hand. Covered are the choice between stored and current coordinates, starting values, delays,
 * loops, nested sequences and the errors for wrong targets or files. Time adds up within a test,
 * so the checks depend on the order of the steps before them.
 */
#include "engine/core/AssetError.h"
#include "engine/core/SetupError.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "game/tween/DOAnchorMover.h"
#include "game/tween/DOFader.h"
#include "game/tween/DOJumper.h"
#include "game/tween/DOLookAt.h"
#include "game/tween/DOMover.h"
#include "game/tween/DOPather.h"
#include "game/tween/DORotator.h"
#include "game/tween/DOScaler.h"
#include "game/tween/DOSequence.h"
#include "game/tween/DOSizeDelta.h"
#include "game/tween/SelectiveVector2.h"
#include "tests/game/tween/TweenPresetFixture.h"
#include "tests/support/ThrowingAsserts.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using Tarvel::General::SelectiveVector2;
using Tarvel::General::SelectiveVector3;
using Tarvel::General::ToType;
namespace DOTween = Tarvel::DOTween;

// Compares each axis to within 0.001, because the values are the result of many small float steps.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST(SelectiveVector, FlagsKeepTheDefaultOnTheirAxes) {
    struct Case {
        int flags;
        Vector3 expected;
    };
    // A flagged axis is taken from the argument of GetValue, the others from the stored numbers.
    // The bits are 2 for x, 4 for y and 8 for z, so 10 = 2 + 8 turns the stored (1, 2, 3) and the
    // argument (7, 8, 9) into (7, 2, 9).
    const std::vector<Case> cases{
        {0, {1, 2, 3}},
        {2, {7, 2, 3}},
        {4, {1, 8, 3}},
        {8, {1, 2, 9}},
        {10, {7, 2, 9}},
        {14, {7, 8, 9}},
        // The unused bit 1 selects nothing.
        {1, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SelectiveVector3 vector{static_cast<ToType>(c.flags), 1.0f, 2.0f, 3.0f};
        EXPECT_EQ(vector.GetValue({7.0f, 8.0f, 9.0f}), c.expected) << c.flags;
        EXPECT_EQ(vector.HasToX(), (c.flags & 2) != 0);
        EXPECT_EQ(vector.HasToZ(), (c.flags & 8) != 0);
    }
    EXPECT_EQ((SelectiveVector2{ToType::ToY, 1.0f, 2.0f}.GetValue({5.0f, 6.0f})),
              engine::Vector2(1.0f, 6.0f));
    EXPECT_EQ((SelectiveVector2{ToType::ToX | ToType::ToY, 1.0f, 2.0f}.GetValue({5.0f, 6.0f})),
              engine::Vector2(5.0f, 6.0f));
}

class TweenPresets : public TweenPresetFixture {};

TEST_F(TweenPresets, PresetsLoadFromJsonWithTheirDefaults) {
    auto mover = LoadAsset<DOTween::DOMover>(
        "mover.json", R"({"type": "DOMover", "Duration": 2, "Ease": "InQuad", "Type": 7,
                         "TargetPosition": {"ToType": ["ToX", "ToZ"], "y": 4}})");
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(mover->Duration, 2.0f);
    EXPECT_EQ(mover->Ease, engine::Ease::InQuad);
    EXPECT_EQ(mover->Vibrato, 10);
    EXPECT_EQ(mover->Elasticity, 1);
    EXPECT_FLOAT_EQ(mover->Randomness, 90.0f);
    EXPECT_TRUE(mover->Fadeout);
    EXPECT_FALSE(mover->From);
    // The two names listed in the file combine to 2 + 8 = 10.
    EXPECT_EQ(static_cast<int>(mover->TargetPosition.ToType), 10);
    // A number outside the known types is kept as it was read, not replaced by a default.
    EXPECT_EQ(static_cast<int>(mover->Type), 7);

    auto pather = LoadAsset<DOTween::DOPather>("pather.json", R"({"type": "DOPather", "Ease": 0})");
    EXPECT_EQ(pather->Resolution, 10);
    EXPECT_EQ(pather->PathColor, (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    // Here the enum is given by its number, where the mover's ease was given by its name; both
    // forms load.
    auto look = LoadAsset<DOTween::DOLookAt>("look.json", R"({"type": "DOLookAt", "AxisConstraint": 4})");
    EXPECT_EQ(look->Up, Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(look->AxisConstraint, engine::AxisConstraint::Y);

    // An unknown DOType number plays the ordinary move.
    engine::Transform& target = world->CreateObject("Target").GetTransform();
    engine::Tween tween = mover->PlayTween(&target);
    Run(2.0f);
    // The flagged x and z keep the target's own 0, and y goes to the stored 4.
    ExpectNear(target.Position(), {0.0f, 4.0f, 0.0f});
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenPresets, LoopCountAndSettingsReachTheTween) {
    struct Case {
        int loopCount;
        int expectedLoops;
    };
    // A loop count of 0 means a single pass, and a count below -1 is brought to -1.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{3, 3}, Case{-1, -1}, Case{-5, -1}}) {
        DOTween::DOScaler scaler;
        scaler.Duration = 1.0f;
        scaler.LoopCount = c.loopCount;
        scaler.LoopType = engine::LoopType::Yoyo;
        scaler.Delay = 0.5f;
        scaler.Ease = engine::Ease::Linear;
        engine::Transform& target = world->CreateObject("Target").GetTransform();
        engine::Tween tween = scaler.PlayTween(&target);
        EXPECT_EQ(tween.Loops(), c.expectedLoops) << c.loopCount;
        EXPECT_FLOAT_EQ(tween.Delay(), 0.5f);
        EXPECT_EQ(tween.GetEase(), engine::Ease::Linear);
        // Killed so that no tween of one case is still active while the next is played.
        tween.Kill();
    }
    // Unset eases: the tween default for single tweens, linear for sequences and jumps.
    DOTween::DOScaler scaler;
    DOTween::DOJumper jumper;
    DOTween::DOSequence sequence;
    engine::Transform& target = world->CreateObject("Target").GetTransform();
    EXPECT_EQ(scaler.PlayTween(&target).GetEase(), engine::Ease::OutQuad);
    EXPECT_EQ(jumper.PlayTween(&target).GetEase(), engine::Ease::Linear);
    EXPECT_EQ(sequence.PlayTween(&target).GetEase(), engine::Ease::Linear);
}

// With From set, the target jumps to the start value inside PlayTween itself, so it is already
// there while the delay runs.
TEST_F(TweenPresets, MoverFromPlacesTheTargetWhenPlayedBeforeItsDelay) {
    struct Case {
        bool setFrom;
        Vector3 placed;
        Vector3 end;
    };
    // Each target begins at x = 1. With From alone, the stored 5 is the start and the tween
    // returns to 1. With SetFromPosition as well, it starts at -2 and ends at 5.
    for (const Case& c : {Case{false, {5, 0, 0}, {1, 0, 0}}, Case{true, {-2, 0, 0}, {5, 0, 0}}}) {
        DOTween::DOMover mover;
        mover.Duration = 1.0f;
        mover.Delay = 1.0f;
        mover.TargetPosition = {ToType::None, 5.0f, 0.0f, 0.0f};
        mover.From = true;
        mover.SetFromPosition = c.setFrom;
        mover.FromPosition = {-2.0f, 0.0f, 0.0f};
        engine::Transform& target = world->CreateObject("Target").GetTransform();
        target.SetPosition({1.0f, 0.0f, 0.0f});
        mover.PlayTween(&target);
        ExpectNear(target.Position(), c.placed);
        // Still inside the delay of 1 s, so nothing has moved yet.
        Run(0.9f);
        ExpectNear(target.Position(), c.placed);
        // The total of 2.1 s is past the delay and the duration, 1 s each.
        Run(1.2f);
        ExpectNear(target.Position(), c.end);
    }
}

TEST_F(TweenPresets, FlaggedAxesComeFromTheRightCurrentValue) {
    // The offset parent makes local and world coordinates differ, so reading the wrong one for a
    // flagged axis gives a wrong number.
    engine::Transform& parent = world->CreateObject("Parent").GetTransform();
    parent.SetPosition({10.0f, 20.0f, 30.0f});
    engine::Transform& child = world->CreateObject("Child", &parent).GetTransform();
    child.SetLocalPosition({1.0f, 2.0f, 3.0f});
    child.SetLocalEulerAngles({0.0f, 270.0f, 0.0f});
    const SelectiveVector3 keepX{ToType::ToX, 0.0f, 0.0f, 0.0f};

    DOTween::DOMover local;
    local.Duration = 0.5f;
    local.IsLocal = true;
    local.TargetPosition = keepX;
    local.PlayTween(&child);
    Run(0.5f);
    // The flagged x keeps the local 1, while y and z go to the stored 0.
    ExpectNear(child.LocalPosition(), {1.0f, 0.0f, 0.0f});

    // This local hides the fixture's `world` for the rest of the test, so objects have to be
    // created above it.
    DOTween::DOMover world;
    world.Duration = 0.5f;
    world.TargetPosition = keepX;
    world.PlayTween(&child);
    Run(0.5f);
    // The flagged x is now the world one, the parent's 10 plus the child's 1.
    ExpectNear(child.Position(), {11.0f, 0.0f, 0.0f});

    DOTween::DORotator rotator;
    rotator.Duration = 0.5f;
    rotator.IsLocal = true;
    rotator.TargetRotation = {ToType::ToY, 0.0f, 0.0f, 30.0f};
    rotator.PlayTween(&child);
    Run(0.5f);
    // The flagged y keeps the current local angle of 270, and only z turns, to 30.
    ExpectNear(child.LocalEulerAngles(), {0.0f, 270.0f, 30.0f});

    // A punch takes the computed end as its vector: the flagged axis punches by the current coordinate.
    child.SetLocalPosition({4.0f, 0.0f, 0.0f});
    DOTween::DOMover punch;
    punch.Duration = 1.0f;
    punch.Ease = engine::Ease::Linear;
    punch.Type = DOTween::DOType::Punch;
    punch.Vibrato = 5;
    punch.TargetPosition = {ToType::ToX, 0.0f, 0.0f, 0.0f};
    punch.IsLocal = true;
    punch.PlayTween(&child);
    // With a vibrato of 5 over 1 s, the swing after 0.1 s is at pi * 5 * 0.1 = pi/2, its first
    // peak. The damping leaves 0.9 of it, so x is 4 + 3.6 = 7.6.
    Run(0.1f);
    // sin(pi/2) * (1 - 0.1) of the punch vector (4, 0, 0).
    ExpectNear(child.LocalPosition(), {4.0f + 4.0f * 0.9f, 0.0f, 0.0f});
}

// The rotator's default mode is the fast one; a jump and a sequence preset
// play sequences. Each of them adds its change once per incremental loop.
TEST_F(TweenPresets, IncrementalLoopsAddTheChangeForEveryPresetKind) {
    auto rotator = std::make_shared<DOTween::DORotator>();
    rotator->TargetRotation = {ToType::None, 0.0f, 60.0f, 0.0f};
    rotator->Duration = 1.0f;
    auto jumper = std::make_shared<DOTween::DOJumper>();
    jumper->EndPosition = {ToType::None, 2.0f, 0.0f, 0.0f};
    jumper->JumpPower = 1.0f;
    jumper->JumpCount = 1;
    jumper->Duration = 1.0f;
    auto mover = std::make_shared<DOTween::DOMover>();
    // Only x is given a value, so inside the sequence the mover shifts x by 1 and keeps the
    // current y and z.
    mover->TargetPosition = {ToType::ToY | ToType::ToZ, 1.0f, 0.0f, 0.0f};
    mover->Duration = 0.5f;
    auto sequence = std::make_shared<DOTween::DOSequence>();
    struct Case {
        const char* kind;
        std::shared_ptr<DOTween::DOBase> preset;
        Vector3 endPosition;
        Vector3 endEuler;
    };
    // Three loops of each change: 3 * 60 = 180 degrees, 3 * 2 = 6 for the jump, and 3 * 1 = 3 for
    // the mover in the sequence.
    const std::vector<Case> cases{
        {"rotator", rotator, {0.0f, 0.0f, 0.0f}, {0.0f, 180.0f, 0.0f}},
        {"jumper", jumper, {6.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {"sequence", sequence, {3.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        engine::Transform& target = world->CreateObject(c.kind).GetTransform();
        DOTween::DOerSequence move;
        move.DOer = DOTween::DOer(engine::Ref<engine::Component>(&target), mover, {}, {});
        // The entry names its target, so it is rebuilt for the object of each case, although only
        // the last case plays the sequence.
        sequence->DOers = {move};
        c.preset->LoopCount = 3;
        c.preset->LoopType = engine::LoopType::Incremental;
        c.preset->PlayTween(&target);
        // The longest case lasts 3 s; the extra frame covers a float sum of frames that ends just
        // short of it.
        Run(3.0f + frame);
        ExpectNear(target.Position(), c.endPosition);
        // A quaternion and its negative are the same rotation, so the absolute value of the dot
        // product is compared with 1. Euler angles could differ for equal rotations.
        EXPECT_NEAR(std::abs(glm::dot(target.Rotation(), engine::Math::FromEuler(c.endEuler))), 1.0f, 1e-4f)
            << c.kind;
    }
}

// A sequence preset that contains itself, directly or through others, would
// nest without end: playing it is refused with an error naming its file, and
// nothing is left playing. A preset shared by several entries is no cycle.
TEST_F(TweenPresets, SequencesThatContainThemselvesAreRefusedWhenPlayed) {
    auto sequenceAt = [](const std::string& file) {
        auto sequence = std::make_shared<DOTween::DOSequence>();
        sequence->SetAssetPath(file);
        return sequence;
    };
    // Adds an entry without a target, which leaves the nested preset as the only thing that
    // matters.
    auto contains = [](DOTween::DOSequence& outer, std::shared_ptr<DOTween::DOBase> inner) {
        DOTween::DOerSequence entry;
        entry.DOer = DOTween::DOer({}, std::move(inner), {}, {});
        outer.DOers.push_back(entry);
    };
    auto self = sequenceAt("tweens/self.json");
    contains(*self, self);
    auto first = sequenceAt("tweens/first.json");
    auto second = sequenceAt("tweens/second.json");
    contains(*first, second);
    contains(*second, first);
    auto leaf = sequenceAt("tweens/leaf.json");
    auto shared = sequenceAt("tweens/shared.json");
    // The same leaf twice: a check that merely remembered the presets already seen would take this
    // for a cycle.
    contains(*shared, leaf);
    contains(*shared, leaf);

    // The ring of two is entered from both sides, and each time the error has to name the preset
    // that was played.
    const std::vector<std::pair<std::shared_ptr<DOTween::DOSequence>, std::string>> rings{
        {self, "tweens/self.json"}, {first, "tweens/first.json"}, {second, "tweens/second.json"}};
    for (const auto& [preset, file] : rings) {
        // Caught by hand and not with EXPECT_THROW, because the message is checked too.
        try {
            preset->PlayTween(probe);
            ADD_FAILURE() << file << " was played";
        } catch (const engine::SetupError& error) {
            EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
        }
    }
    // Has to come before the next line, which leaves a tween playing on purpose.
    EXPECT_EQ(engine::TweenSystem::Of(*world).ActiveCount(), 0);
    EXPECT_TRUE(shared->PlayTween(probe).IsActive());
    // Shared pointers in a ring would keep each other.
    self->DOers.clear();
    // One broken link opens the ring of two, so `second` may go on holding `first`.
    first->DOers.clear();
}

// Loading refuses a ring as an asset error naming the file that closes it.
TEST_F(TweenPresets, SequencesThatContainThemselvesAreRefusedWhenLoaded) {
    // Writes a sequence with a single entry whose tween refers to another file by name.
    const auto write = [this](const std::string& name, const std::string& nested) {
        std::ofstream(folder / name) << R"({"type": "DOSequence", "DOers": [{"DOer": {"Tween": ")" + nested +
                                            R"("}}]})";
    };
    write("self.json", "self.json");
    write("first.json", "second.json");
    write("second.json", "first.json");
    // The error may be reported for any file of the ring, but its text has to name all of them.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"self.json", {"self.json"}}, {"first.json", {"first.json", "second.json"}}};
    for (const auto& [file, ring] : cases) {
        // A new database for each case, so that the result cannot depend on what the case before
        // loaded.
        database = std::make_unique<engine::AssetDatabase>(folder.Path());
        try {
            database->Load(file);
            ADD_FAILURE() << file << " was loaded";
        } catch (const engine::AssetError& error) {
            EXPECT_TRUE(std::ranges::find(ring, error.file) != ring.end()) << error.what();
            for (const std::string& member : ring) {
                EXPECT_NE(error.problem.find(member), std::string::npos) << error.what();
            }
        }
    }
}

// A wrong target is a set-up error; a plain DOTween is a bug in code and an asset error in a file.
TEST_F(TweenPresets, WrongTargetsAndPlainTweensFail) {
    DOTween::DOMover mover;
    // Neither no target nor a component of the wrong type is accepted: the mover needs a
    // transform, and the probe is a plain behaviour.
    EXPECT_THROW(mover.PlayTween(nullptr), engine::SetupError);
    EXPECT_THROW(mover.PlayTween(probe), engine::SetupError);
#if defined(LODESTONE_ASSERTS)
    {
        DOTween::DOTween plain;
        engine::Transform& target = world->CreateObject("Target").GetTransform();
        // Makes a failed assertion throw while this object lives, so the test can catch it. The
        // block exists only in builds with assertions.
        const testing_support::ThrowingAsserts throwing;
        EXPECT_THROW(plain.PlayTween(&target), testing_support::AssertFailure);
    }
#endif
    // The refused plays above must not have left a tween behind.
    EXPECT_EQ(engine::TweenSystem::Of(*world).ActiveCount(), 0);

    std::ofstream(folder / "plain.json") << R"({"type": "DOTween", "Duration": 1})";
    std::ofstream(folder / "mover.json") << R"({"type": "DOMover", "Duration": 1})";
    database = std::make_unique<engine::AssetDatabase>(folder.Path());
    EXPECT_NO_THROW(database->Load("mover.json")) << "a preset is no plain DOTween";
    try {
        database->Load("plain.json");
        ADD_FAILURE() << "a plain DOTween was loaded";
    } catch (const engine::AssetError& error) {
        EXPECT_EQ(error.file, "plain.json");
        EXPECT_NE(error.problem.find("a plain DOTween cannot be played"), std::string::npos) << error.what();
    }
}

// A shake without a duration still returns a tween, but an inactive one, and the three loops do
// not repeat the warning.
TEST_F(TweenPresets, ZeroDurationShakeMakesNoTween) {
    DOTween::DOScaler shake;
    shake.Type = DOTween::DOType::Shake;
    shake.LoopCount = 3;
    engine::Transform& target = world->CreateObject("Target").GetTransform();
    EXPECT_FALSE(shake.PlayTween(&target).IsActive());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "duration of 0"), 1);
}

} // namespace

namespace {

// Tests for presets on rectangles and graphics. This unnamed namespace is the same one as above
// within the source file, so its helpers and aliases are available here.
class RectPresets : public TweenPresetFixture {
protected:
    // Each call creates another object called "Panel", whose ordinary transform is swapped for a
    // rectangle.
    engine::RectTransform& MakeRect() {
        return world->CreateObject("Panel").ReplaceTransform<engine::RectTransform>();
    }
};

TEST_F(RectPresets, AnchorMoverAndSizeDeltaDriveTheRectangle) {
    engine::RectTransform& rect = MakeRect();
    rect.SetAnchoredPosition({10.0f, 20.0f});
    rect.SetSizeDelta({100.0f, 50.0f});
    Tarvel::DOTween::DOAnchorMover mover;
    mover.Duration = 1.0f;
    mover.Ease = engine::Ease::Linear;
    // The flagged y keeps the current 20, and x moves from 10 to 30.
    mover.TargetPosition = {ToType::ToY, 30.0f, 0.0f};
    Tarvel::DOTween::DOSizeDelta size;
    size.Duration = 1.0f;
    size.Ease = engine::Ease::Linear;
    size.TargetSizeDelta = {ToType::None, 200.0f, 150.0f};
    size.From = true;
    mover.PlayTween(&rect);
    size.PlayTween(&rect);
    // From without a value: placed at the end size at once, then back.
    EXPECT_EQ(rect.SizeDelta(), engine::Vector2(200.0f, 150.0f));
    // Halfway, x is at 20 between 10 and 30, and the width at 150 on its way back from 200 to 100.
    Run(0.5f);
    EXPECT_NEAR(rect.AnchoredPosition().x, 20.0f, 1e-3f);
    EXPECT_NEAR(rect.AnchoredPosition().y, 20.0f, 1e-3f);
    EXPECT_NEAR(rect.SizeDelta().x, 150.0f, 1e-3f);
    // At the end the height is back at the 50 it had before the preset was played.
    Run(0.5f);
    EXPECT_NEAR(rect.SizeDelta().y, 50.0f, 1e-3f);
}

TEST_F(RectPresets, AFaderFromItsTargetAlphaFadesAGraphicBackAfterItsDelay) {
    engine::Image& image = MakeRect().GetSceneObject().AddComponent<engine::Image>();
    image.SetColor({0.2f, 0.4f, 0.6f, 0.8f});
    DOTween::DOFader fader;
    fader.Duration = 1.0f;
    fader.Delay = 0.5f;
    fader.Ease = engine::Ease::Linear;
    // Together with From, 0 is where the fade starts, and the image's own 0.8 is where it ends.
    fader.TargetAlpha = 0.0f;
    fader.From = true;
    fader.PlayTween(&image);
    EXPECT_FLOAT_EQ(image.Alpha(), 0.0f) << "hidden at once, through the delay";
    // Just short of the delay of 0.5 s, so the image is still hidden.
    Run(0.45f);
    EXPECT_NEAR(image.Alpha(), 0.0f, 1e-6f);
    // The total is now 1 s, which is 0.5 s into the fade and half of 0.8.
    Run(0.55f);
    EXPECT_NEAR(image.Alpha(), 0.4f, 1e-3f);
    Run(0.5f);
    EXPECT_NEAR(image.Alpha(), 0.8f, 1e-3f);
    EXPECT_EQ(image.GetColor().r, 0.2f) << "only the alpha moves";
    EXPECT_THROW(fader.PlayTween(&MakeRect()), engine::SetupError) << "a rectangle is no graphic";
}

TEST_F(RectPresets, TransformPresetsPlayOnRectanglesButNotTheOtherWayRound) {
    engine::RectTransform& rect = MakeRect();
    Tarvel::DOTween::DOScaler scaler;
    scaler.Duration = 0.5f;
    scaler.TargetScale = {ToType::None, 2.0f, 2.0f, 2.0f};
    scaler.PlayTween(&rect);
    Run(0.5f);
    ExpectNear(rect.LocalScale(), {2.0f, 2.0f, 2.0f});

    Tarvel::DOTween::DOAnchorMover mover;
    mover.Duration = 0.5f;
    engine::Transform& plain = world->CreateObject("Plain").GetTransform();
    // An anchored position exists only on a rectangle, so a plain transform is refused, while the
    // scaler above accepts both.
    EXPECT_THROW(mover.PlayTween(&plain), engine::SetupError);

    // Punches of an anchored position end where they began, also with a duration of 0.
    rect.SetAnchoredPosition({5.0f, 5.0f});
    mover.Type = Tarvel::DOTween::DOType::Punch;
    mover.TargetPosition = {ToType::None, 10.0f, 0.0f};
    EXPECT_TRUE(mover.PlayTween(&rect).IsActive());
    // Runs past the duration of 0.5 s, so the punch is over.
    Run(0.6f);
    EXPECT_NEAR(rect.AnchoredPosition().x, 5.0f, 1e-4f);
    mover.Duration = 0.0f;
    // Unlike the scaler's shake with a duration of 0, this punch does give an active tween, and
    // one frame later the position is exactly where it began.
    EXPECT_TRUE(mover.PlayTween(&rect).IsActive());
    Run(frame);
    EXPECT_EQ(rect.AnchoredPosition(), engine::Vector2(5.0f, 5.0f));
}

} // namespace
