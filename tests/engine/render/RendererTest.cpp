/*
 * Checks which colour and material a renderer ends up drawing with, and which draws a camera
 * collects in which order. Nothing is rasterized: tests read the renderer's own answers or the
 * DrawItem list from RenderSystem. A renderer starts on a material shared with others, gets its
 * own copy at the first GetMaterial() call, and may carry a property block per slot that overrides
 * the material's values. The last test covers the camera's projection and the lookup of the main
 * camera.
 */
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace render_test {
namespace {

using engine::Color;
using engine::Material;
using engine::MaterialPropertyBlock;
using engine::MeshRenderer;

const Color red{1.0f, 0.0f, 0.0f, 1.0f};
const Color grey{0.3f, 0.3f, 0.3f, 1.0f};
const Color blue{0.0f, 0.0f, 1.0f, 1.0f};

class RendererTest : public RenderTest {
protected:
    // The member initializer has already created shared when this body runs. Its red is the colour
    // a renderer shows until a test gives it something else.
    RendererTest() { shared->SetColor("_Color", red); }
    // The renderers made here hold the same material object, so a write that leaks into it shows
    // up in the others.
    MeshRenderer& MakeRenderer(const std::string& name, int layer = 0) {
        engine::SceneObject& object = world->CreateObject(name);
        object.SetLayer(layer);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = engine::Mesh::Primitive(engine::PrimitiveType::Cube);
        renderer.SetSharedMaterial(shared);
        return renderer;
    }
    std::vector<engine::DrawItem> Draws(const engine::Camera& camera) {
        std::vector<engine::DrawItem> draws;
        engine::RenderSystem::Of(*world).CollectDraws(camera, draws);
        return draws;
    }
    std::shared_ptr<Material> shared = std::make_shared<Material>();
};

TEST_F(RendererTest, RenderersSharingAMaterialNeverAffectEachOther) {
    MeshRenderer& first = MakeRenderer("First");
    MeshRenderer& second = MakeRenderer("Second");
    // Calling GetMaterial() is what makes the copy, even for a caller that just wants to read;
    // SharedMaterial() leaves the renderer on the common one.
    first.GetMaterial().SetColor("_Color", grey);
    EXPECT_EQ(first.DrawColor(0), grey);
    EXPECT_EQ(second.DrawColor(0), red);
    EXPECT_EQ(shared->GetColor("_Color"), red);
    EXPECT_TRUE(first.HasOwnMaterial(0));
    EXPECT_FALSE(second.HasOwnMaterial(0));
    EXPECT_EQ(second.SharedMaterial(), shared);
    // The own copy is made once: later writes go to the same instance.
    Material* instance = &first.GetMaterial();
    EXPECT_EQ(&first.GetMaterial(), instance);
}

TEST_F(RendererTest, AssigningAMaterialThenTintingItTintsThisRendererAlone) {
    auto dead = std::make_shared<Material>();
    dead->SetColor("_Color", blue);
    MeshRenderer& thrown = MakeRenderer("Thrown");
    MeshRenderer& other = MakeRenderer("Other");
    // Gives this renderer an own copy before the assignment, so that SetMaterial has an old
    // instance to drop. Were it kept, HasOwnMaterial(0) would stay true and the next tint would
    // start from the wrong material.
    thrown.GetMaterial().SetColor("_Color", red);
    other.SetMaterial(dead);
    thrown.SetMaterial(dead);
    EXPECT_FALSE(thrown.HasOwnMaterial(0));
    // The copy is made again, now from dead. Other holds the same dead material and must remain
    // blue.
    thrown.GetMaterial().SetColor("_Color", grey);
    EXPECT_EQ(thrown.DrawColor(0), grey);
    EXPECT_EQ(other.DrawColor(0), blue);
    EXPECT_EQ(dead->GetColor("_Color"), blue);
}

TEST_F(RendererTest, OverrideBlocksArePerSlotAndLeaveMaterialsAlone) {
    MeshRenderer& renderer = MakeRenderer("Two slots");
    // Both slots use one material, so a difference in colour between them can come from nothing
    // but the block.
    renderer.SetSharedMaterials({shared, shared});
    MaterialPropertyBlock block;
    // Reading a slot that has no block gives an empty one and is no error.
    renderer.GetPropertyBlock(block, 1);
    EXPECT_TRUE(block.IsEmpty());
    block.SetColor("_Color", blue);
    block.SetFloat("_Glossiness", 0.25f);
    renderer.SetPropertyBlock(block, 1);

    EXPECT_EQ(renderer.DrawColor(1), blue);
    EXPECT_EQ(renderer.DrawColor(0), red);
    EXPECT_FALSE(renderer.HasPropertyBlock(0));
    EXPECT_EQ(shared->GetColor("_Color"), red);
    EXPECT_FALSE(renderer.HasOwnMaterial(1));

    // Reading into a used block replaces its contents.
    MaterialPropertyBlock reread;
    reread.SetVector("_Stale", engine::Vector4{1.0f});
    renderer.GetPropertyBlock(reread, 1);
    EXPECT_EQ(reread, block);
    renderer.GetPropertyBlock(reread, 0);
    EXPECT_TRUE(reread.IsEmpty());
}

TEST_F(RendererTest, NegativeSlotsAreRefusedWithAnError) {
    MeshRenderer& renderer = MakeRenderer("Slots");
    MaterialPropertyBlock block;
    block.SetColor("_Color", blue);
    renderer.SetPropertyBlock(block, -1);
    // Exactly one error is logged, and the refused block must not land on slot 0 instead, which
    // therefore still draws red.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "material slot -1"), 1);
    EXPECT_EQ(renderer.DrawColor(0), red);
}

TEST_F(RendererTest, OneMaterialColoursEveryPartOfACharacter) {
    engine::SceneObject& character = world->CreateObject("Character");
    engine::SceneObject& arm = world->CreateObject("Arm", &character.GetTransform());
    engine::SceneObject& leg = world->CreateObject("Leg", &character.GetTransform());
    arm.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    auto& skinned = character.AddComponent<engine::SkinnedMeshRenderer>();
    const auto& cube = engine::Mesh::Primitive(engine::PrimitiveType::Cube);
    // A part pairs a bone's transform with a mesh. Both parts draw with slot 0, so the single tint
    // below has to reach arm and leg alike.
    skinned.parts = {{&arm.GetTransform(), cube}, {&leg.GetTransform(), cube}};
    skinned.SetSharedMaterial(shared);
    skinned.GetMaterial().SetColor("_Color", grey);

    auto& camera = world->CreateObject("Camera").AddComponent<engine::Camera>();
    camera.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    const auto draws = Draws(camera);
    ASSERT_EQ(draws.size(), 2u);
    for (const engine::DrawItem& draw : draws) {
        EXPECT_EQ(draw.color, grey);
        // Compares pointers: the draws must refer to the renderer's tinted instance itself, not to
        // an equal copy.
        EXPECT_EQ(draw.material, skinned.MaterialAt(0));
    }
    // Column 3 of the matrix is the translation, here the arm's offset of 1. The bounds add the
    // cube's half size: 1 + 0.5 = 1.5.
    EXPECT_FLOAT_EQ(draws[0].localToWorld[3].x, 1.0f);
    EXPECT_FLOAT_EQ(skinned.WorldBounds().Max().x, 1.5f);

    // A part whose bone is destroyed is no longer drawn.
    world->Destroy(leg);
    StepFrames(1);
    EXPECT_EQ(Draws(camera).size(), 1u);
}

TEST_F(RendererTest, DrawListCullsByLayerAndOrdersByQueueThenDepth) {
    auto glass = std::make_shared<Material>(engine::ShaderKind::Transparent);
    MeshRenderer& opaqueFar = MakeRenderer("OpaqueFar");
    MeshRenderer& glassNear = MakeRenderer("GlassNear");
    // Made after the near one although it has to be drawn before it, so creation order cannot pass
    // for sorting by depth.
    MeshRenderer& glassFar = MakeRenderer("GlassFar");
    MeshRenderer& hidden = MakeRenderer("Hidden", 5);
    MeshRenderer& disabled = MakeRenderer("Disabled");
    opaqueFar.GetTransform().SetPosition({0.0f, 0.0f, 50.0f});
    glassNear.GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
    glassFar.GetTransform().SetPosition({0.0f, 0.0f, 20.0f});
    glassNear.SetSharedMaterial(glass);
    glassFar.SetSharedMaterial(glass);
    disabled.SetEnabled(false);

    auto& camera = world->CreateObject("Camera").AddComponent<engine::Camera>();
    // Clears bit 5 and leaves the others set, which hides layer 5 alone. Of five renderers, this
    // one and the disabled one drop out, leaving three.
    camera.cullingMask = ~(1 << 5);
    const auto draws = Draws(camera);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].renderer, &opaqueFar);
    // Blended surfaces go far to near, since a near one must be laid over what is already behind
    // it. The opaque cube comes first by its queue, although it is the farthest of the three.
    EXPECT_EQ(draws[1].renderer, &glassFar);
    EXPECT_EQ(draws[2].renderer, &glassNear);
    EXPECT_EQ(draws[1].queue, 3000);

    // -1 has all bits set, so the mask no longer hides anything. The count stays at 3 while the
    // object is inactive and rises to 4 once it is active; the disabled renderer is still left
    // out.
    camera.cullingMask = -1;
    hidden.GetSceneObject().SetActive(false);
    EXPECT_EQ(Draws(camera).size(), 3u);
    hidden.GetSceneObject().SetActive(true);
    EXPECT_EQ(Draws(camera).size(), 4u);
}

TEST_F(RendererTest, CameraProjectsAheadToTheCentreAndRightToTheRight) {
    auto& camera = world->CreateObject("MainCamera").AddComponent<engine::Camera>();
    camera.GetSceneObject().SetTag("MainCamera");
    camera.GetTransform().SetPosition({0.0f, 1.0f, -10.0f});
    const engine::Vector3 ahead = camera.WorldToViewportPoint({0.0f, 1.0f, 0.0f}, 16.0f / 9.0f);
    EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-5f);
    // The third value is the distance along the view direction, from z = -10 to 0, and not a depth
    // squeezed into 0 to 1.
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    const engine::Vector3 rightUp = camera.WorldToViewportPoint({1.0f, 2.0f, 0.0f}, 1.0f);
    EXPECT_GT(rightUp.x, 0.5f);
    EXPECT_GT(rightUp.y, 0.5f);
    // A point at the top edge of a 90 degree view sits at viewport y = 1.
    camera.fieldOfView = 90.0f;
    // The field of view is vertical: half of 90 degrees has tangent 1, so at distance 10 the top
    // edge is 10 above the camera's height of 1, at y = 11.
    EXPECT_NEAR(camera.WorldToViewportPoint({0.0f, 11.0f, 0.0f}, 1.0f).y, 1.0f, 1e-5f);
    EXPECT_EQ(engine::Camera::Main(), &camera);
    camera.SetEnabled(false);
    // The tag alone is not enough: a disabled camera does not count as the main one.
    EXPECT_EQ(engine::Camera::Main(), nullptr);
}

} // namespace
} // namespace render_test
