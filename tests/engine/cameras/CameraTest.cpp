/*
 * Steps a small world frame by frame and checks what its main camera shows while virtual cameras
 * compete for it. CameraTest puts a Camera and a CameraBrain on one object; the tests then change
 * priorities, targets, lenses or noise on virtual cameras, step at least one frame so that the
 * brain takes the change over, and read the pose and field of view back from the main camera.
 * NoiseTest adds a shared noise profile to the same setup. Exact frame counts matter in the blend
 * and damping tests, where 60 frames make one second.
 */
#include "engine/render/Camera.h"
#include "engine/assets/AssetsModule.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/CameraModule.h"
#include "engine/cameras/CameraSystem.h"
#include "engine/cameras/SmoothNoise.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/cameras/VirtualCameraNoise.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/RenderModule.h"
#include "tests/support/WorldFixture.h"

#include <glm/geometric.hpp>

namespace cameras_test {
namespace {

using engine::BlendCurve;
using engine::CameraBrain;
using engine::Vector3;
using engine::VirtualCamera;

class CameraTest : public testing_support::WorldFixture {
protected:
    // The brain and the camera share one object, so the pose the brain shows is that object's
    // transform.
    CameraTest()
        : WorldFixture(
              engine::ModuleTable{engine::AssetsModule(), engine::RenderModule(), engine::CameraModule()}) {
        engine::SceneObject& main = world->CreateObject("Main Camera");
        camera = &main.AddComponent<engine::Camera>();
        brain = &main.AddComponent<CameraBrain>();
        // Switches cut by default, so a test sees the new camera after one frame; the tests about
        // blends set a longer time themselves.
        brain->defaultBlend = {BlendCurve::Linear, 0.0f};
    }
    // A virtual camera standing at `position` (no targets).
    VirtualCamera& MakeVirtual(const std::string& name, int priority, Vector3 position) {
        engine::SceneObject& object = world->CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& virtualCamera = object.AddComponent<VirtualCamera>();
        virtualCamera.priority = priority;
        return virtualCamera;
    }
    // The position of the main camera, not of the live virtual camera; the two differ during a
    // blend.
    Vector3 Shown() const { return brain->GetTransform().Position(); }

    engine::Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraTest, TheBrainShowsTheHighestPriority) {
    VirtualCamera& normal = MakeVirtual("Normal", 11, {0.0f, 0.0f, 0.0f});
    VirtualCamera& wide = MakeVirtual("Wide", 10, {0.0f, 10.0f, 0.0f});
    // Only this camera gets its own field of view, so the change from 40 to 60 further down shows
    // that the lens is taken over along with the position.
    normal.lens.fieldOfView = 40.0f;
    StepFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &normal);
    EXPECT_EQ(Shown(), Vector3(0.0f));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);

    // Both priorities change before the next step, so the brain never sees the two cameras tied at
    // 10.
    normal.SetPriority(10);
    wide.SetPriority(11);
    StepFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &wide);
    EXPECT_EQ(Shown(), Vector3(0.0f, 10.0f, 0.0f));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);

    // The camera with the higher priority is now inactive, so the one at 10 wins although its
    // priority did not change.
    wide.GetSceneObject().SetActive(false);
    StepFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &normal);
}

TEST_F(CameraTest, OnATieTheMostRecentlyEnabledIsLive) {
    VirtualCamera& first = MakeVirtual("First", 10, {1.0f, 0.0f, 0.0f});
    VirtualCamera& second = MakeVirtual("Second", 10, {2.0f, 0.0f, 0.0f});
    StepFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &second);
    // Enabling again makes the first camera the most recent one, although it was created earlier
    // and the priorities are still equal.
    first.SetEnabled(false);
    first.SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &first);
    EXPECT_EQ(Shown(), Vector3(1.0f, 0.0f, 0.0f));
}

TEST_F(CameraTest, ABlendLastsExactlyItsTimeAlongItsCurve) {
    struct Case {
        BlendCurve curve;
        // The share of the way covered at half time: easing in gives 0.5 * 0.5 = 0.25, easing out
        // the mirror image, 1 - 0.25 = 0.75.
        float weightAtHalf;
    };
    for (const Case& blend : {Case{BlendCurve::Linear, 0.5f}, Case{BlendCurve::EaseIn, 0.25f},
                              Case{BlendCurve::EaseOut, 0.75f}, Case{BlendCurve::EaseInOut, 0.5f}}) {
        brain->defaultBlend = {blend.curve, 1.0f};
        VirtualCamera& from = MakeVirtual("From", 11, {0.0f, 0.0f, 0.0f});
        VirtualCamera& to = MakeVirtual("To", 10, {10.0f, 0.0f, 0.0f});
        // One frame makes the outgoing camera live before the priority changes; without it there
        // would be nothing to blend from.
        StepFrames(1);
        to.SetPriority(12);
        // The frame that notices the switch shows weight 0, so the blend's time is counted from
        // here: 30 more frames are 30/60, 59 are just short, and 60 end it.
        StepFrames(1);
        EXPECT_TRUE(brain->IsBlending());
        EXPECT_EQ(Shown(), Vector3(0.0f)) << "the blend starts from the outgoing camera";
        StepFrames(30);
        EXPECT_NEAR(Shown().x, 10.0f * blend.weightAtHalf, 1e-3f);
        StepFrames(29);
        EXPECT_TRUE(brain->IsBlending()) << "59 frames are short of one second";
        EXPECT_LT(Shown().x, 10.0f);
        StepFrames(1);
        EXPECT_FALSE(brain->IsBlending());
        EXPECT_EQ(Shown(), Vector3(10.0f, 0.0f, 0.0f));
        // Both cameras must go before the next curve is tried: the old one at priority 12 would
        // outrank the new outgoing camera at 11.
        world->Destroy(from.GetSceneObject());
        world->Destroy(to.GetSceneObject());
        StepFrames(1);
    }
}

// Relies on the zero blend time set by the fixture.
TEST_F(CameraTest, ABlendTimeOfZeroCuts) {
    VirtualCamera& from = MakeVirtual("From", 11, {0.0f, 0.0f, 0.0f});
    VirtualCamera& to = MakeVirtual("To", 10, {10.0f, 0.0f, 0.0f});
    StepFrames(1);
    to.SetPriority(12);
    StepFrames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(Shown(), Vector3(10.0f, 0.0f, 0.0f));
    // Losing the screen leaves a camera's own priority as it was.
    EXPECT_EQ(from.Priority(), 11);
}

TEST_F(CameraTest, ASwitchMidBlendBlendsOnFromThePoseShown) {
    brain->defaultBlend = {BlendCurve::Linear, 1.0f};
    MakeVirtual("A", 11, {0.0f, 0.0f, 0.0f});
    VirtualCamera& b = MakeVirtual("B", 10, {10.0f, 0.0f, 0.0f});
    VirtualCamera& c = MakeVirtual("C", 9, {10.0f, 10.0f, 0.0f});
    StepFrames(1);
    b.SetPriority(12);
    // The first of these frames starts the blend at weight 0 and the other 30 bring it to 30/60,
    // hence x = 5.
    StepFrames(31);
    const Vector3 midway = Shown();
    ASSERT_NEAR(midway.x, 5.0f, 1e-3f);
    c.SetPriority(13);
    // The new blend also begins at weight 0, so this frame must still show the midway pose.
    // Starting from either camera's own position instead would jump by 5 units.
    StepFrames(1);
    EXPECT_NEAR(glm::distance(Shown(), midway), 0.0f, 1e-4f);
    // A full second is needed from here, since the second blend takes its whole time whatever was
    // left of the first.
    StepFrames(60);
    EXPECT_EQ(Shown(), Vector3(10.0f, 10.0f, 0.0f));
}

TEST_F(CameraTest, AFollowWithDampingConvergesOnItsTarget) {
    engine::SceneObject& player = world->CreateObject("Player");
    VirtualCamera& follower = MakeVirtual("Follow", 10, {0.0f, 0.0f, 0.0f});
    follower.followOffset = {0.0f, 5.0f, -10.0f};
    // Damping is set per axis, and the three different values let one move of the target test them
    // all.
    follower.followDamping = {1.0f, 0.0f, 2.0f};
    follower.SetFollow(&player.GetTransform());
    StepFrames(1);
    // With damping applied to this first frame, the camera would still be on its way from the
    // origin.
    EXPECT_EQ(follower.GetTransform().Position(), Vector3(0.0f, 5.0f, -10.0f)) << "the first placement snaps";

    // The goal is now (10, 15, 0): x has 10 to go from 0, y 10 from 5, and z 10 from -10.
    player.GetTransform().SetPosition({10.0f, 10.0f, 10.0f});
    StepFrames(60);
    const Vector3 after = follower.GetTransform().Position();
    // One second of damping 1 closes 99% of the gap; damping 0 follows at once; damping 2 about 90%.
    EXPECT_NEAR(after.x, 9.9f, 1e-3f);
    EXPECT_FLOAT_EQ(after.y, 15.0f);
    // A damping of 2 seconds leaves 0.01 to the power 1/2, which is 0.1 of the gap, so z ends near
    // -1.
    EXPECT_NEAR(after.z, -10.0f + 10.0f * 0.9f, 1e-2f);
    // Five more seconds shrink the slowest axis to 10 * 0.1^6 = 0.00001, far below the tolerance.
    StepSeconds(5.0f);
    EXPECT_NEAR(glm::distance(follower.GetTransform().Position(), Vector3(10.0f, 15.0f, 0.0f)), 0.0f, 1e-3f);
}

TEST_F(CameraTest, LookAtTurnsTowardsTheTargetPlusItsOffset) {
    struct Case {
        Vector3 offset;
        // The direction from the camera at (0, 10, 0) to the target at (0, 0, 10) plus the offset:
        // an offset of (-4, 2, 0) gives (-4, 2, 10) - (0, 10, 0) = (-4, -8, 10).
        Vector3 aim;
    };
    engine::SceneObject& player = world->CreateObject("Player");
    player.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    VirtualCamera& looker = MakeVirtual("Look", 10, {0.0f, 10.0f, 0.0f});
    looker.SetLookAt(&player.GetTransform());
    // The offset is in world axes, so a camera that aims ahead of the player still sees it below the centre.
    for (const Case& test :
         {Case{{0.0f, 0.0f, 0.0f}, {0.0f, -10.0f, 10.0f}}, Case{{0.0f, 0.0f, 10.0f}, {0.0f, -10.0f, 20.0f}},
          Case{{-4.0f, 2.0f, 0.0f}, {-4.0f, -8.0f, 10.0f}}}) {
        looker.lookAtOffset = test.offset;
        StepFrames(1);
        const Vector3 forward = brain->GetTransform().Forward();
        // The dot product of two unit vectors is 1 only when they point the same way, so the
        // length of the aim does not matter.
        EXPECT_NEAR(glm::dot(forward, glm::normalize(test.aim)), 1.0f, 1e-5f)
            << test.offset.x << " " << test.offset.y << " " << test.offset.z;
    }
    // The camera still has the pose of the last case, which aims 2 units above the target.
    // Viewport y grows upwards, so a point below the centre has y under 0.5.
    const Vector3 shown = camera->WorldToViewportPoint({0.0f, 0.0f, 10.0f}, 0.5f);
    EXPECT_LT(shown.y, 0.5f) << "with the aim above and ahead, the target sits below the centre";
}

TEST_F(CameraTest, AFramedGroupStandsWhollyInTheViewOfTheNarrowestScreen) {
    struct Case {
        const char* what;
        // Where the framed targets stand, beside the player whom the camera follows.
        std::vector<Vector3> others;
    };
    engine::SceneObject& player = world->CreateObject("Player");
    player.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    VirtualCamera& framer = MakeVirtual("Framer", 10, {0.0f, 0.0f, 0.0f});
    framer.followOffset = {0.0f, 12.0f, -6.0f};
    framer.framingAspect = 0.45f;
    // Without damping the camera reaches its framed pose in a single step, so each case can be
    // checked after one frame.
    framer.followDamping = Vector3{0.0f};
    framer.SetFollow(&player.GetTransform());
    for (const Case& test :
         {Case{"a pack far to the side", {{15.0f, 0.0f, -9.0f}, {16.0f, 0.0f, -8.0f}}},
          Case{"a pack far ahead", {{-2.0f, 0.0f, 20.0f}}}, Case{"a pack behind", {{1.0f, 0.0f, -25.0f}}}}) {
        std::vector<engine::Transform*> framed;
        for (const Vector3& at : test.others) {
            engine::SceneObject& other = world->CreateObject("Other");
            other.GetTransform().SetPosition(at);
            framed.push_back(&other.GetTransform());
        }
        // Replaces the targets of the case before, so the objects left over from it no longer
        // count. The player is not in the list: being the follow target, it has to be kept in view
        // anyway, which is why it is added only for the checks below.
        framer.SetFramingTargets(framed);
        StepFrames(1);
        framed.push_back(&player.GetTransform());
        for (const engine::Transform* target : framed) {
            // Checks the foot and the top of each target, since a point on the ground may be in
            // view while what stands on it is cut off.
            for (const float height : {0.0f, framer.framingHeight}) {
                const Vector3 shown =
                    camera->WorldToViewportPoint(target->Position() + Vector3{0.0f, height, 0.0f}, 0.45f);
                // A point behind the camera can still project to coordinates between 0 and 1, so
                // the depth has to be checked as well.
                EXPECT_GT(shown.z, 0.0f) << test.what;
                EXPECT_TRUE(shown.x >= 0.0f && shown.x <= 1.0f && shown.y >= 0.0f && shown.y <= 1.0f)
                    << test.what << ": a target shows at " << shown.x << ", " << shown.y;
            }
        }
        // Framing may move the camera back but not nearer than the plain follow offset, whose
        // length here is sqrt(12 * 12 + 6 * 6), about 13.4.
        EXPECT_GE(glm::distance(Shown(), player.GetTransform().Position()), glm::length(framer.followOffset))
            << test.what;
    }
    // With the top fifth kept clear (a title there), the group stands in the rest of the view.
    framer.framingTopClear = 0.2f;
    engine::SceneObject& ahead = world->CreateObject("Ahead");
    ahead.GetTransform().SetPosition({-2.0f, 0.0f, 20.0f});
    framer.SetFramingTargets({&ahead.GetTransform()});
    StepFrames(1);
    for (const engine::Transform* target : {&player.GetTransform(), &ahead.GetTransform()}) {
        for (const float height : {0.0f, framer.framingHeight}) {
            const Vector3 shown =
                camera->WorldToViewportPoint(target->Position() + Vector3{0.0f, height, 0.0f}, 0.45f);
            // Viewport y is 1 at the top edge, so keeping 0.2 clear leaves 0 to 0.8 for the group.
            EXPECT_TRUE(shown.y >= 0.0f && shown.y <= 0.8f)
                << "below the clear top, a target shows at " << shown.y;
        }
    }
    // Both framing settings go back to nothing, so the expected place is the player's plus the
    // offset: (0, 12, -16).
    framer.framingTopClear = 0.0f;
    framer.SetFramingTargets({});
    StepFrames(1);
    EXPECT_NEAR(glm::distance(Shown(), player.GetTransform().Position() + framer.followOffset), 0.0f, 1e-3f)
        << "without framing targets it follows at its offset again";
}

// A landscape screen gets the landscape lens, and a framed group is framed
// for a landscape screen through it (a pack off to the side is framed from
// nearer than a portrait screen needs); a portrait screen keeps the lens,
// and a camera with no landscape lens keeps it everywhere.
TEST_F(CameraTest, ALandscapeScreenShowsTheLandscapeLensAndFramesThroughIt) {
    struct Case {
        const char* what;
        int width;
        int height;
        float landscapeFieldOfView;
        float shownFieldOfView;
        // The aspect the check projects with. For landscape it is 4:3, narrower than the 1920 by
        // 1080 screen's 1.78, rather than the framer's own 0.45.
        float framedAspect;
    };
    engine::SceneObject& player = world->CreateObject("Player");
    engine::SceneObject& pack = world->CreateObject("Pack");
    pack.GetTransform().SetPosition({12.0f, 0.0f, 6.0f});
    VirtualCamera& framer = MakeVirtual("Framer", 10, {0.0f, 0.0f, 0.0f});
    framer.followOffset = {0.0f, 12.0f, -6.0f};
    framer.framingAspect = 0.45f;
    framer.followDamping = Vector3{0.0f};
    framer.SetFollow(&player.GetTransform());
    framer.SetFramingTargets({&pack.GetTransform()});
    // Filled in the order of the cases, which the comparison after the loop relies on.
    std::vector<float> distances;
    for (const Case& test :
         {Case{"portrait", 1080, 1920, 35.0f, 60.0f, 0.45f},
          Case{"landscape", 1920, 1080, 35.0f, 35.0f, 4.0f / 3.0f},
          Case{"landscape without a landscape lens", 1920, 1080, 0.0f, 60.0f, 4.0f / 3.0f}}) {
        // The size and the lens are set before the step so that the frame being checked is already
        // laid out for them.
        engine::Screen::Of(*world).SetSize(test.width, test.height);
        framer.landscapeFieldOfView = test.landscapeFieldOfView;
        StepFrames(1);
        EXPECT_FLOAT_EQ(camera->fieldOfView, test.shownFieldOfView) << test.what;
        distances.push_back(glm::distance(Shown(), player.GetTransform().Position()));
        for (const engine::Transform* target : {&player.GetTransform(), &pack.GetTransform()}) {
            for (const float height : {0.0f, framer.framingHeight}) {
                const Vector3 shown = camera->WorldToViewportPoint(
                    target->Position() + Vector3{0.0f, height, 0.0f}, test.framedAspect);
                EXPECT_TRUE(shown.z > 0.0f && shown.x >= 0.0f && shown.x <= 1.0f && shown.y >= 0.0f &&
                            shown.y <= 1.0f)
                    << test.what << ": a target shows at " << shown.x << ", " << shown.y;
            }
        }
    }
    // Compares the first and the third case because both show 60 degrees. The second has a lens of
    // 35, and a narrower lens changes the distance by itself.
    EXPECT_LT(distances[2], distances[0]) << "the same lens frames the pack from nearer on the wider screen";
}

class NoiseTest : public CameraTest {
protected:
    NoiseTest() {
        profile->seed = 3;
        // The second vector of each layer is its amplitude, so the position can shift by at most
        // 0.5 + 0.1 = 0.6 on an axis.
        profile->position = {{Vector3{2.0f}, Vector3{0.5f}}, {Vector3{7.0f}, Vector3{0.1f}}};
        profile->rotation = {{Vector3{3.0f}, Vector3{2.0f}}};
    }
    // Steps the world and records the camera's state after each frame. The state includes the
    // shake, while the object's transform does not.
    std::vector<Vector3> Path(VirtualCamera& shaken, int frames) {
        std::vector<Vector3> path;
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            path.push_back(shaken.State().position);
        }
        return path;
    }
    // Held by shared pointer, so a noise component that was given it uses this same object and not
    // a copy.
    std::shared_ptr<engine::NoiseProfile> profile = std::make_shared<engine::NoiseProfile>();
};

TEST_F(NoiseTest, ZeroGainsGiveNoShake) {
    VirtualCamera& shaken = MakeVirtual("Shaken", 10, {1.0f, 2.0f, 3.0f});
    auto& noise = shaken.GetSceneObject().AddComponent<engine::VirtualCameraNoise>();
    noise.noiseProfile = profile;
    noise.amplitudeGain = 0.0f;
    noise.frequencyGain = 0.0f;
    // Compares exactly, without a tolerance, because even a tiny leftover shake would make a still
    // camera tremble.
    for (int i = 0; i < 60; ++i) {
        StepFrames(1);
        ASSERT_EQ(Shown(), Vector3(1.0f, 2.0f, 3.0f));
        ASSERT_EQ(brain->GetTransform().Rotation(), engine::Math::Identity());
    }
    noise.amplitudeGain = 1.0f;
    noise.frequencyGain = 1.0f;
    const std::vector<Vector3> path = Path(shaken, 30);
    float largest = 0.0f;
    for (const Vector3& point : path) {
        largest = std::max(largest, glm::distance(point, Vector3(1.0f, 2.0f, 3.0f)));
    }
    EXPECT_GT(largest, 0.05f);
    // With 0.6 at most on each of three axes, the distance is bounded by the diagonal, sqrt(3) *
    // 0.6, about 1.04.
    EXPECT_LT(largest, std::sqrt(3.0f) * 0.6f + 1e-4f) << "never beyond the summed amplitudes";
    EXPECT_EQ(shaken.GetTransform().Position(), Vector3(1.0f, 2.0f, 3.0f)) << "noise never moves the object";
}

TEST_F(NoiseTest, TheSameProfileShakesTheSameWayAndTheSeedChangesIt) {
    const auto shake = [this](int seed) {
        profile->seed = seed;
        VirtualCamera& shaken = MakeVirtual("Shaken", 10, Vector3{0.0f});
        shaken.GetSceneObject().AddComponent<engine::VirtualCameraNoise>().noiseProfile = profile;
        std::vector<Vector3> path = Path(shaken, 20);
        // The next run needs a new camera with a new noise component, so that its shake starts
        // from the beginning.
        world->Destroy(shaken.GetSceneObject());
        return path;
    };
    const std::vector<Vector3> first = shake(3);
    // The second run starts later in the world's time, so equal paths also show that the shake
    // does not depend on when the camera was made.
    EXPECT_EQ(first, shake(3));
    EXPECT_NE(first, shake(4));
}

TEST(SmoothNoiseTest, StaysInRangeAndMovesSmoothly) {
    float previous = engine::SmoothNoise::Sample(9, 0, 0.0f);
    EXPECT_EQ(previous, 0.0f);
    float largest = 0.0f;
    for (int i = 1; i <= 10000; ++i) {
        const float value = engine::SmoothNoise::Sample(9, 0, static_cast<float>(i) * 0.001f);
        ASSERT_LE(std::abs(value), 1.0f);
        // Steps of 0.001 may change the value by less than 0.01, so the slope stays under 10; a
        // break between two stretches of noise would show here as a jump.
        ASSERT_LT(std::abs(value - previous), 0.01f) << "a jump at " << i;
        largest = std::max(largest, std::abs(value));
        previous = value;
    }
    // Without this, a function that always returned 0 would pass.
    EXPECT_GT(largest, 0.3f);
}

} // namespace
} // namespace cameras_test
