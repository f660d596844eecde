/*
 * Plays a confetti burst in stepped game time and checks its delay, flight, fading and replay. The
 * fixture leaves the burst's object inactive, so a test can still change its settings; activating
 * the object starts the burst, and StepSeconds moves it on.
 */
#include "engine/ui/ConfettiBurst.h"

#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// A burst over the whole 1080 x 1920 canvas, from a fifth of the way up its middle.
class ConfettiBurstTest : public ui_test::UiTest {
protected:
    ConfettiBurstTest() {
        engine::RectTransform& area = Element("Confetti", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        // Inactive before the component is added, so the burst cannot start until its settings
        // below are in place.
        area.GetSceneObject().SetActive(false);
        burst = &area.GetSceneObject().AddComponent<engine::ConfettiBurst>();
        burst->count = 12;
        burst->colors = {{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
        burst->delay = 0.5f;
        burst->lifetime = 2.0f;
    }
    std::vector<const engine::Transform*> Pieces() const {
        std::vector<const engine::Transform*> flying;
        for (const engine::Transform* child : burst->GetTransform().Children()) {
            if (child->GetSceneObject().ActiveSelf()) {
                flying.push_back(child);
            }
        }
        return flying;
    }
    float Highest() const {
        // With nothing flying this low value is returned, so a comparison means something only
        // while pieces are in the air.
        float top = -1e9f;
        for (const engine::Transform* piece : Pieces()) {
            top = std::max(top, static_cast<const engine::RectTransform*>(piece)->AnchoredPosition().y);
        }
        return top;
    }

    engine::ConfettiBurst* burst = nullptr;
};

TEST_F(ConfettiBurstTest, AfterItsDelayEveryPieceFliesUpInTheColoursInTurnFallsAndFades) {
    burst->GetSceneObject().SetActive(true);
    // Time 0.4 is still inside the delay of 0.5; the next step, to 0.6, is past it.
    StepSeconds(0.4f);
    EXPECT_EQ(burst->Flying(), 0) << "the last hits show first";
    StepSeconds(0.2f);
    ASSERT_EQ(burst->Flying(), 12);
    std::set<std::tuple<float, float, float>> colours;
    for (const engine::Transform* piece : Pieces()) {
        const engine::Color colour = piece->GetSceneObject().GetComponent<engine::Image>()->GetColor();
        colours.insert({colour.r, colour.g, colour.b});
    }
    EXPECT_EQ(colours.size(), 3u);
    const float origin = 1920.0f * 0.2f;
    const float rising = Highest();
    EXPECT_GT(rising, origin) << "launched upwards";
    StepSeconds(1.5f);
    EXPECT_LT(Highest(), rising) << "gravity brings them back";
    // At time 2.1 the pieces are 1.6 old, past 1.5, where the last quarter of their 2.0 begins. At
    // 2.6 they have outlived it.
    const auto* last = Pieces().front()->GetSceneObject().GetComponent<engine::Image>();
    EXPECT_LT(last->GetColor().a, 1.0f) << "fading over the last quarter of their life";
    StepSeconds(0.5f);
    EXPECT_EQ(burst->Flying(), 0);
}

TEST_F(ConfettiBurstTest, EachShowBurstsAgainAndAPausedGameHoldsThePieces) {
    burst->delay = 0.0f;
    burst->GetSceneObject().SetActive(true);
    StepSeconds(3.0f);
    ASSERT_EQ(burst->Flying(), 0);
    burst->GetSceneObject().SetActive(false);
    burst->GetSceneObject().SetActive(true);
    StepSeconds(0.2f);
    EXPECT_EQ(burst->Flying(), 12) << "shown again, it bursts again";
    EXPECT_EQ(burst->GetTransform().Children().size(), 12u) << "with the same pieces";

    const float before = Highest();
    world->GetTime().SetTimeScale(0.0f);
    StepSeconds(1.0f);
    // Exact equality is meant: with the time scale at 0 no piece may move at all.
    EXPECT_EQ(Highest(), before);
    world->GetTime().SetTimeScale(1.0f);
}

} // namespace
