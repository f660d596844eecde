/*
 * Checks how CameraController swaps the priorities of its two virtual cameras, drives the noise
 * gains of the second one, and has its designer fields checked when they are read from JSON. The
 * constructor gives the cameras priorities that no zoom sets, so a zoom's effect stands out from
 * the starting state.
 */
#include "game/gameplay/CameraController.h"
#include "engine/assets/FieldJson.h"
#include "engine/core/AssetError.h"
#include "tests/game/gameplay/GameplayFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class CameraControllerTest : public gameplay_test::GameplayTest {
protected:
    CameraControllerTest() {
        MakePlayer();
        // Set before the first frame, which lets the first test see that starting up leaves these
        // values alone.
        cameras->gameCam1->SetPriority(3);
        cameras->gameCam2->SetPriority(42);
        Frames(1);
    }
    VirtualCameraNoise& Noise() { return *cameras->gameCam2->GetComponent<VirtualCameraNoise>(); }
};

TEST_F(CameraControllerTest, ZoomsSetThePriorityPairWhateverWasAuthored) {
    EXPECT_EQ(cameras->gameCam1->Priority(), 3) << "the authored priorities hold until the first zoom";
    cameras->ZoomOut();
    EXPECT_EQ(cameras->gameCam1->Priority(), 10);
    EXPECT_EQ(cameras->gameCam2->Priority(), 11);
    cameras->ZoomIn();
    EXPECT_EQ(cameras->gameCam1->Priority(), 11);
    EXPECT_EQ(cameras->gameCam2->Priority(), 10);
}

TEST_F(CameraControllerTest, OnlyTheWideViewShakesWithTheDesignerGains) {
    EXPECT_EQ(cameras->virtualCameraNoise.Get(), &Noise());
    Noise().amplitudeGain = Noise().frequencyGain = 0.0f;
    cameras->ShakeStart();
    EXPECT_EQ(Noise().amplitudeGain, 1.0f) << "defaults";
    EXPECT_EQ(Noise().frequencyGain, 1.0f);
    // The gains are copied to the noise when a shake starts, so the new values show after the next
    // ShakeStart.
    cameras->ShakeAmplitude = 2.5f;
    cameras->ShakeFrequency = 4.0f;
    cameras->ShakeStart();
    EXPECT_EQ(Noise().amplitudeGain, 2.5f);
    EXPECT_EQ(Noise().frequencyGain, 4.0f);
    EXPECT_EQ(cameras->gameCam1->GetComponent<VirtualCameraNoise>(), nullptr);
    cameras->ShakeStop();
    EXPECT_EQ(Noise().amplitudeGain, 0.0f);
    EXPECT_EQ(Noise().frequencyGain, 0.0f);
}

TEST_F(CameraControllerTest, ShakeGainsOutsideZeroToFiveAreRefusedOnLoad) {
    const FieldInfo* amplitude = TypeRegistry::Global().Of(*cameras)->FindField("ShakeAmplitude");
    ASSERT_NE(amplitude, nullptr);
    ReadContext context;
    context.file = "camera.json";
    // Each value lies half a unit outside the range. The read of 5.0 below shows that the upper
    // limit itself is accepted.
    for (const double value : {-0.5, 5.5}) {
        EXPECT_THROW(ReadField(*amplitude, Instance{.component = cameras}, Json(value), context), AssetError)
            << value;
    }
    ReadField(*amplitude, Instance{.component = cameras}, Json(5.0), context);
    EXPECT_EQ(cameras->ShakeAmplitude, 5.0f);
}

} // namespace
