/*
 * Ties IsPointerOverUIElement to the event system's selected object: false without one, true once
 * it is set, false again after its destruction.
 */
#include "game/frame/Utils.h"
#include "engine/ui/EventSystem.h"
#include "game/GameModules.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

class UtilsTest : public testing_support::WorldFixture {
protected:
    UtilsTest() : WorldFixture(GameModules()) {}
};

TEST_F(UtilsTest, PointerIsOverTheInterfaceExactlyWhileAnObjectIsSelected) {
    EXPECT_FALSE(Tarvel::Utils::Utils::IsPointerOverUIElement());
    engine::SceneObject& button = world->CreateObject("Button");
    engine::EventSystem::Of(*world).SetSelectedObject(&button);
    EXPECT_TRUE(Tarvel::Utils::Utils::IsPointerOverUIElement());
    world->Destroy(button);
    // Destruction takes effect at the end of a frame, so one must pass before the selection counts
    // as gone.
    StepFrames(1);
    EXPECT_FALSE(Tarvel::Utils::Utils::IsPointerOverUIElement()) << "a destroyed selection is no selection";
}

} // namespace
