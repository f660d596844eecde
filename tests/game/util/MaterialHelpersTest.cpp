/*
 * Tests helpers that change how one material slot of a renderer looks, or the start colour of a
 * particle system. The fixture gives two renderers the same material in both of their slots, so an
 * override that reached the material itself would show up everywhere. Tests set values through
 * Extension and read them back from the slot's property block.
 */
#include "engine/assets/AssetsModule.h"
#include "engine/fx/FxModule.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "game/util/Extension.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Color;
using engine::MaterialPropertyBlock;

const Color red{1.0f, 0.0f, 0.0f, 1.0f};
const Color blue{0.0f, 0.0f, 1.0f, 1.0f};

class MaterialHelpersTest : public testing_support::WorldFixture {
protected:
    // The loop runs over the addresses of the two pointers so that it can fill them in. Material
    // colour is red, which lets any override with another colour be told apart.
    MaterialHelpersTest()
        : WorldFixture(
              engine::ModuleTable{engine::AssetsModule(), engine::RenderModule(), engine::FxModule()}) {
        material->SetColor("_Color", red);
        for (engine::MeshRenderer** renderer : {&first, &second}) {
            *renderer = &world->CreateObject("Enemy").AddComponent<engine::MeshRenderer>();
            (*renderer)->SetSharedMaterials({material, material});
        }
    }
    // Fetches the overrides of one slot alone. An empty block means that the slot draws with the
    // material's own values.
    MaterialPropertyBlock Block(const engine::Renderer& renderer, int slot) {
        MaterialPropertyBlock block;
        renderer.GetPropertyBlock(block, slot);
        return block;
    }
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>();
    engine::MeshRenderer* first = nullptr;
    engine::MeshRenderer* second = nullptr;
};

// Five sets on slot 1 must end up side by side, so each helper has to keep what the block already
// holds. _Color is set twice and the later green wins, which is why two colours are counted and
// not three.
TEST_F(MaterialHelpersTest, OverridesAccumulateOnOneSlotAndTouchNothingElse) {
    Extension::SetColor(*first, "_Color", blue, 1);
    Tarvel::Utils::Extension::SetFloat(*first, "_Glossiness", 0.5f, 1);
    Extension::SetVector(*first, "_Tiling", engine::Vector4{2.0f, 2.0f, 0.0f, 0.0f}, 1);
    Extension::SetColor(*first, "_EmissionColor", red, 1);
    Extension::SetColor(*first, "_Color", Color{0.0f, 1.0f, 0.0f, 1.0f}, 1);

    const MaterialPropertyBlock slot1 = Block(*first, 1);
    EXPECT_EQ(slot1.GetColor("_Color"), (Color{0.0f, 1.0f, 0.0f, 1.0f}))
        << "a later set replaces the earlier one";
    EXPECT_EQ(slot1.GetColor("_EmissionColor"), red);
    EXPECT_EQ(slot1.GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(slot1.GetVector("_Tiling"), engine::Vector4(2.0f, 2.0f, 0.0f, 0.0f));
    EXPECT_EQ(slot1.Colors().Size(), 2u);

    // The neighbouring slot, the other renderer and the shared material must all be as before.
    EXPECT_TRUE(Block(*first, 0).IsEmpty());
    EXPECT_EQ(first->DrawColor(0), red);
    EXPECT_TRUE(Block(*second, 1).IsEmpty());
    EXPECT_EQ(material->GetColor("_Color"), red);
    EXPECT_FALSE(first->HasOwnMaterial(1)) << "overrides never make a material copy";
}

// Starts from a red to blue range, so the test fails if the helper leaves the range in place.
TEST_F(MaterialHelpersTest, SetStartColorMakesTheStartColourConstant) {
    auto& system = world->CreateObject("Win").AddComponent<engine::ParticleSystem>();
    system.main.startColor = engine::MinMaxColor(red, blue);
    Extension::SetStartColor(system.main, Color{0.2f, 0.4f, 0.6f, 1.0f});
    EXPECT_TRUE(system.main.startColor.IsConstant());
    // Removes particles born under the earlier colour, so the loop sees just those emitted after
    // the change.
    system.Clear();
    system.Emit(3);
    for (const engine::Particle& particle : system.Particles()) {
        EXPECT_EQ(particle.startColor, (Color{0.2f, 0.4f, 0.6f, 1.0f}));
    }
}

} // namespace
