/*
 * Writes small material files into a temporary assets folder, loads them through the database and
 * checks the values, or the error text when a file is broken. A last test works on a Material
 * built in memory and shows that an instance made from it can be changed without touching its
 * source.
 */
#include "engine/render/Material.h"
#include "tests/engine/render/RenderFixture.h"

namespace render_test {
namespace {

using engine::Color;
using engine::Material;
using engine::ShaderKind;

TEST_F(RenderTest, MaterialAssetsCarryShaderPropertiesAndQueue) {
    Write("materials/Glass.json", R"({"type": "Material", "shader": "Transparent",
        "colors": {"_Color": [0.5, 0.6, 0.7, 0.4]}, "floats": {"_Glossiness": 0.8},
        "vectors": {"_Tiling": [2, 2, 0, 0]}, "textures": {"_MainTex": "textures/Glass.png"}})");
    // Glass.json names no queue and gets 3000 with its Transparent shader, while this file gives a
    // number of its own, which must be kept as written.
    Write("materials/Late.json", R"({"type": "Material", "shader": "Lit", "renderQueue": 2450})");
    const auto glass = database.Load<Material>("materials/Glass.json");
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(glass->Shader(), ShaderKind::Transparent);
    EXPECT_EQ(glass->RenderQueue(), 3000);
    EXPECT_EQ(glass->GetColor("_Color"), (Color{0.5f, 0.6f, 0.7f, 0.4f}));
    EXPECT_FLOAT_EQ(glass->GetFloat("_Glossiness"), 0.8f);
    EXPECT_EQ(glass->GetVector("_Tiling"), engine::Vector4(2.0f, 2.0f, 0.0f, 0.0f));
    EXPECT_EQ(glass->GetTexture("_MainTex"), "textures/Glass.png");
    EXPECT_EQ(glass->Name(), "Glass");
    EXPECT_FALSE(glass->HasProperty("_Missing"));
    EXPECT_EQ(database.Load<Material>("materials/Late.json")->RenderQueue(), 2450);
}

TEST_F(RenderTest, BrokenMaterialAssetsNameTheFileAndField) {
    struct Case {
        const char* body;
        const char* fragment;
    };
    // Each body is spliced in after the "type" field to form a complete JSON object, so the field
    // under test is the one thing wrong with it. The fragment begins with the path of the field to
    // be reported; for -5 the message also shows that -1 is still accepted.
    const Case cases[] = {
        {R"("shader": "Toon")", "/shader: expected one of Lit, Unlit"},
        {R"("colors": {"_Color": "red"})", "/colors/_Color:"},
        {R"("floats": [1])", "/floats: expected an object"},
        {R"("textures": {"_MainTex": "../secret.png"})", "/textures/_MainTex: the image path"},
        {R"("renderQueue": -5)", "/renderQueue: expected a number >= -1"},
    };
    for (const Case& broken : cases) {
        Write("materials/Broken.json", std::string(R"({"type": "Material", )") + broken.body + "}");
        const std::string error = LoadError("materials/Broken.json");
        EXPECT_NE(error.find("materials/Broken.json"), std::string::npos) << error;
        EXPECT_NE(error.find(broken.fragment), std::string::npos) << error;
    }
}

TEST(MaterialInstanceTest, InstanceCopiesValuesAndIsNamedAsOne) {
    Material asset(ShaderKind::Unlit);
    asset.SetAssetPath("materials/Enemy.json");
    asset.SetColor("_Color", Color{1.0f, 0.0f, 0.0f, 1.0f});
    const auto instance = asset.MakeInstance();
    // The name comes from the asset path without folder and extension: "materials/Enemy.json"
    // gives "Enemy", and the instance adds its suffix.
    EXPECT_EQ(instance->Name(), "Enemy (Instance)");
    EXPECT_EQ(instance->Shader(), ShaderKind::Unlit);
    instance->SetColor("_Color", Color{0.3f, 0.3f, 0.3f, 1.0f});
    // Checked after the write to the instance: if both shared one set of values, the asset would
    // now be grey.
    EXPECT_EQ(asset.GetColor("_Color"), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

} // namespace
} // namespace render_test
