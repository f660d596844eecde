#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameModules.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// The shipped player's range disc, under the magnet area as the area grows
// with the takes: it shows the reach, so it must lie on the ground (the
// player's feet) and span the trigger's radius at every scale the area takes.
class MagnetRangeDiscTest : public testing_support::WorldFixture {
protected:
    MagnetRangeDiscTest() : WorldFixture(GameModules()) {}
    AssetDatabase database{LODESTONE_ASSETS_DIR};
};

TEST_F(MagnetRangeDiscTest, TheDiscLiesOnTheGroundAndSpansTheReachAtEveryMagnetScale) {
    SceneObject& player = Instantiate(*world, *database.Load<Template>("templates/Player.json"));
    player.GetTransform().SetPosition({3.0f, 0.0f, -2.0f});
    Transform& area = *player.GetTransform().Find("MagnetArea");
    const MeshRenderer& disc = *area.Find("Range")->GetSceneObject().GetComponent<MeshRenderer>();
    const SphereCollider& trigger = *area.GetSceneObject().GetComponent<SphereCollider>();

    // The idle size, the largest growth by enemies and by boxes, and beyond.
    for (const float scale : {0.65f, 0.7f, 0.76f, 0.77f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << "magnet scale " << scale);
        area.SetLocalScale(Vector3{scale});
        const Bounds bounds = disc.WorldBounds();
        EXPECT_GE(bounds.Min().y, 0.0f) << "not sunk under the floor";
        EXPECT_LE(bounds.Min().y, 0.02f) << "not floating above it";
        EXPECT_LE(bounds.Max().y, 0.15f) << "a flat disc";
        EXPECT_NEAR(bounds.extents.x, trigger.Radius() * scale, 1e-3f) << "the disc shows the trigger's reach";
    }
}

} // namespace
