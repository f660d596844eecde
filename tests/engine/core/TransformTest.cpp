/*
 * Checks how local and world poses are derived from each other along a parent chain, and that
 * cached world values and change stamps keep up with edits above them. Tests build small
 * hierarchies, change one transform and read another below it. The numbers follow a left-handed
 * frame with +Z forward and +Y up, where a turn of 90 degrees about Y points forward along +X.
 * Many steps build on the pose left by the step before, so they can't be reordered without working
 * out the expected values again.
 */
#include "tests/support/WorldFixture.h"

#include <functional>
#include <gmock/gmock.h>

using engine::Vector3;
using engine::Math::FromEuler;

namespace {

// Compares each axis on its own, so a failure names the axis; the tolerance absorbs the rounding
// of rotations.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public testing_support::WorldFixture {};

TEST_F(TransformTest, WorldPoseComposesParentTranslationRotationAndScale) {
    engine::Transform& parent = world->CreateObject("Parent").GetTransform();
    engine::Transform& child = world->CreateObject("Child", &parent).GetTransform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
    ExpectNear(child.Position(), {12, 0, 0}); // forward of a parent turned right is +X, scaled by 2
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.Right(), {0, 0, -1});
    ExpectNear(child.Up(), {0, 1, 0});

    // The target is (0, 0, -4) from the parent. The parent's right points along -Z, so that is 4
    // to its right, and its scale of 2 halves it to a local x of 2.
    child.SetPosition({10, 0, -4});
    ExpectNear(child.LocalPosition(), {2, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPose) {
    engine::Transform& a = world->CreateObject("A").GetTransform();
    engine::Transform& b = world->CreateObject("B").GetTransform();
    engine::Transform& moved = world->CreateObject("Moved", &a).GetTransform();
    a.SetLocalPosition({1, 2, 3});
    a.SetLocalEulerAngles({0, 45, 0});
    b.SetLocalPosition({-5, 0, 0});
    b.SetLocalScale({2, 2, 2});
    moved.SetLocalPosition({0, 0, 2});
    const Vector3 position = moved.Position();
    const Vector3 forward = moved.Forward();

    ASSERT_TRUE(moved.SetParent(&b));
    ExpectNear(moved.Position(), position);
    ExpectNear(moved.Forward(), forward);
    // The new parent is scaled by 2, so keeping a world scale of 1 means the local scale has
    // become 0.5.
    ExpectNear(moved.LossyScale(), {1, 1, 1});
    EXPECT_EQ(a.ChildCount(), 0);
    EXPECT_EQ(b.GetChild(0), &moved);

    // With false the local values are kept instead of the world pose. With no parent the two are
    // the same thing, so world position must equal local position.
    EXPECT_TRUE(moved.SetParent(nullptr, false));
    ExpectNear(moved.Position(), moved.LocalPosition());
}

TEST_F(TransformTest, CachedWorldValuesFollowEveryChangeAboveThem) {
    engine::Transform& root = world->CreateObject("Root").GetTransform();
    engine::Transform& middle = world->CreateObject("Middle", &root).GetTransform();
    engine::Transform& leaf = world->CreateObject("Leaf", &middle).GetTransform();
    engine::Transform& other = world->CreateObject("Other").GetTransform();
    leaf.SetLocalPosition({0, 0, 1});
    ExpectNear(leaf.Position(), {0, 0, 1}); // fills the caches

    // Each step from here reads leaf after changing something above it, so a cache that missed the
    // change would return the previous answer.
    root.SetLocalPosition({5, 0, 0});
    ExpectNear(leaf.Position(), {5, 0, 1});
    middle.SetLocalEulerAngles({0, 90, 0});
    // The leaf's offset of 1 along Z now points along +X: 5 + 1 = 6.
    ExpectNear(leaf.Position(), {6, 0, 0});
    ExpectNear(leaf.Forward(), {1, 0, 0});
    middle.SetLocalScale({3, 3, 3});
    // The same offset is scaled by 3: 5 + 3 = 8.
    ExpectNear(leaf.Position(), {8, 0, 0});
    // A pose read brings the matrices above it up to date, and leaves its own to follow.
    ExpectNear(leaf.TransformPoint({0, 0, 1}), {11, 0, 0});
    root.SetLocalPosition({0, 0, 0});
    ExpectNear(middle.Position(), {0, 0, 0});
    // With root back at zero the leaf sits at 3, and a point 1 ahead of it adds another 3.
    ExpectNear(leaf.TransformPoint({0, 0, 1}), {6, 0, 0});
    ExpectNear(leaf.Position(), {3, 0, 0});
    middle.SetLocalScale({1, 1, 1}); // unscaled again: placed by rotations alone
    ExpectNear(leaf.TransformPoint({0, 0, 1}), {2, 0, 0});
    ExpectNear(leaf.Position(), {1, 0, 0});

    other.SetLocalPosition({0, 10, 0});
    // Keeps middle's local values, its quarter turn included, so leaf stays 1 along X from the new
    // parent.
    middle.SetParent(&other, false);
    ExpectNear(leaf.Position(), {1, 10, 0}); // a new parent moves the whole subtree
    other.SetLocalPosition({0, 20, 0});
    ExpectNear(leaf.Position(), {1, 20, 0});

    // `other` refers to the transform being replaced, so it must not be used after this line.
    other.GetSceneObject().ReplaceTransform<engine::Transform>().SetLocalPosition({0, 30, 0});
    ExpectNear(leaf.Position(), {1, 30, 0}); // the subtree follows a replaced transform
}

TEST_F(TransformTest, ChangeStampsGrowWithEveryMoveOrReparentingAboveAndOnlyThen) {
    engine::Transform& root = world->CreateObject("Root").GetTransform();
    engine::Transform& other = world->CreateObject("Other").GetTransform();
    engine::Transform& body = world->CreateObject("Body", &root).GetTransform();
    // What physics does after writing a body's pose back: record, then compare later.
    body.SetPosition({1, 0, 0});
    std::uint64_t recorded = body.WorldChangeStamp();
    // The changes run in this order on one body, each starting from what the last one left:
    // turning the new parent moves the body only because the entry before attached it there.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"own local position",
         [&] {
             body.SetLocalPosition({2, 0, 0});
         }},
        {"own world rotation",
         [&] {
             body.SetRotation(FromEuler({0, 30, 0}));
         }},
        {"own scale",
         [&] {
             body.SetLocalScale({2, 2, 2});
         }},
        {"parent moved",
         [&] {
             root.SetLocalPosition({0, 1, 0});
         }},
        {"re-parented", [&] { body.SetParent(&other); }},
        {"new parent turned",
         [&] {
             other.SetLocalEulerAngles({0, 90, 0});
         }},
        {"moved back to the root", [&] { body.SetParent(&root, false); }},
    };
    for (const auto& [what, change] : changes) {
        (void)body.Position();
        // The position read just before may refill caches, and that must not count as a move.
        EXPECT_EQ(body.WorldChangeStamp(), recorded) << "reads are not changes, before: " << what;
        change();
        EXPECT_GT(body.WorldChangeStamp(), recorded) << what;
        recorded = body.WorldChangeStamp();
    }
    // The last change put body back under root, so this move must leave its stamp alone.
    other.SetLocalPosition({5, 5, 5});
    EXPECT_EQ(body.WorldChangeStamp(), recorded) << "a former parent is no longer above it";
    EXPECT_GE(root.ChangeStamp(), 1u);
    // Root last changed before body did, and with one shared clock the later change has the larger
    // stamp.
    EXPECT_LT(root.ChangeStamp(), body.ChangeStamp()) << "one clock for all transforms";
}

TEST_F(TransformTest, RefusesCyclesAndFindsDescendantsByPath) {
    engine::Transform& root = world->CreateObject("Root").GetTransform();
    engine::Transform& arm = world->CreateObject("Arm", &root).GetTransform();
    engine::Transform& hand = world->CreateObject("Hand", &arm).GetTransform();
    // Accepting this would make root its own ancestor. The refusal must also leave the tree as it
    // was, which the path lookups below rely on.
    EXPECT_FALSE(root.SetParent(&hand));
    EXPECT_FALSE(root.SetParent(&root));
    EXPECT_EQ(root.Find("Arm/Hand"), &hand);
    EXPECT_EQ(root.Find("Arm/Foot"), nullptr);
    EXPECT_EQ(hand.GetSceneObject().Path(), "Root/Arm/Hand");
    EXPECT_TRUE(hand.IsChildOf(root));
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
    engine::Transform& eye = world->CreateObject("Eye").GetTransform();
    eye.SetPosition({1, 0, 1});
    eye.LookAt({1, 0, 5});
    ExpectNear(eye.Forward(), {0, 0, 1});
    eye.LookAt({-3, 0, 1});
    ExpectNear(eye.Forward(), {-1, 0, 0});
    // Facing -X is reported as 270 degrees, not -90.
    ExpectNear(eye.EulerAngles(), {0, 270, 0});
}

} // namespace
