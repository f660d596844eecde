#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"
#include "game/gameplay/EnemyController.h"
#include "tests/game/PlayStateFlags.h"
#include "tests/game/e2e/GameFlowFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class FirstFrameTest : public testing_support::GameFlowFixture {
protected:
    ~FirstFrameTest() override { game_tests::ResetPlayStateFlags(); }

    struct View {
        Vector3 position;
        Quaternion rotation;
        float fieldOfView;
    };
    static View Seen() {
        const Camera& camera = *Camera::Main();
        return {camera.GetTransform().Position(), camera.GetTransform().Rotation(), camera.fieldOfView};
    }
    Transform& AnEnemysArm() const {
        return *world->FindObjectOfType<EnemyController>()->GetTransform().Find("Armature/Hips/Spine/Chest/UpperArm.L");
    }
};

// The first frame a run draws after booting shows the level as the second
// does: the camera already placed by the live virtual camera, the
// characters posed by their animators, the joystick's ring hidden until a
// touch. (The boot scene's own frame, which only places the game scene,
// is part of booting.)
TEST_F(FirstFrameTest, TheFirstFrameShowsTheLevelAsTheSecondDoes) {
    Boot({"Catch"}, {"Catch"});
    Transform& arm = AnEnemysArm();
    const Quaternion rest = arm.LocalRotation();

    world->Step(1.0f / 60.0f);
    const View first = Seen();
    EXPECT_GT(std::abs(glm::dot(arm.LocalRotation(), rest) - 1.0f), 1e-4f)
        << "the enemy is posed by its animator, not left in its rest pose";
    EXPECT_FALSE(Controller().joystick->background->GetSceneObject().ActiveInHierarchy());

    world->Step(1.0f / 60.0f);
    const View second = Seen();
    EXPECT_LT(glm::distance(first.position, second.position), 1e-4f);
    EXPECT_GT(std::abs(glm::dot(first.rotation, second.rotation)), 1.0f - 1e-6f);
    EXPECT_FLOAT_EQ(first.fieldOfView, second.fieldOfView);
}

} // namespace
