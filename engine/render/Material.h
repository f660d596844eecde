#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/Math.h"
#include "engine/render/NamedValues.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Adds the JSON codecs of a material's property tables (objects of property name to value).
void AddMaterialCodecs();

template <typename T> class TypeBuilder;

// How a material is shaded: Lit (directional light plus ambient), Unlit
// (colour and texture only), Transparent (unlit, alpha-blended), Particle
// (additive-looking billboards, alpha-blended), Interface (screen overlay).
enum class ShaderKind { Lit, Unlit, Transparent, Particle, Interface, Water, Glass };

// An image a material samples: a PNG path relative to the assets folder
// (empty for none). Loading the pixels is the backend's job.
struct TextureReference {
    std::string path;
    friend bool operator==(const TextureReference&, const TextureReference&) = default;
};

// A material asset: a shader kind, named colour, float, vector and texture
// properties ("_Color" is the main colour and "_MainTex" the main texture,
// by the game's convention) and a render queue.
//
// File format (JSON, "type": "Material"), every field optional:
//   {"type": "Material", "shader": "Lit", "renderQueue": -1,
//    "colors":   {"_Color": [1, 0.5, 0.2, 1]},
//    "floats":   {"_Glossiness": 0.5},
//    "vectors":  {"_Tiling": [1, 1, 0, 0]},
//    "textures": {"_MainTex": "textures/Enemy.png"}}
// Assets are shared: code that changes a renderer's look writes to that
// renderer's own instance (Renderer::GetMaterial) or its override blocks.
class Material : public DataAsset {
public:
    using Reflected = engine::ReflectedClass<Material, DataAsset>;
    Material() = default;
    explicit Material(ShaderKind shader) : shader(shader) {}
    static void Describe(TypeBuilder<Material>& type);

    // Queues of the shader kinds when renderQueue is -1: opaque geometry
    // 2000, transparent and particles 3000, interface 4000.
    static int DefaultQueue(ShaderKind shader);

    ShaderKind Shader() const { return shader; }
    // The queue drawn in (lower first): the set value, or the shader kind's.
    int RenderQueue() const { return renderQueue >= 0 ? renderQueue : DefaultQueue(shader); }

    // The asset's file stem, or "<stem> (Instance)" for a renderer's own copy.
    const std::string& Name() const;

    std::optional<Color> FindColor(std::string_view property) const;
    std::optional<float> FindFloat(std::string_view property) const;
    std::optional<Vector4> FindVector(std::string_view property) const;
    // The property, or (respectively) opaque white, 0, the zero vector, an empty path.
    Color GetColor(std::string_view property) const { return FindColor(property).value_or(Color{}); }
    float GetFloat(std::string_view property) const { return FindFloat(property).value_or(0.0f); }
    Vector4 GetVector(std::string_view property) const {
        return FindVector(property).value_or(Vector4{0.0f});
    }
    const std::string& GetTexture(std::string_view property) const;

    void SetColor(std::string_view property, const Color& value) { colors.Set(property, value); }
    void SetFloat(std::string_view property, float value) { floats.Set(property, value); }
    void SetVector(std::string_view property, const Vector4& value) { vectors.Set(property, value); }
    bool HasProperty(std::string_view property) const;

    const NamedValues<Color>& Colors() const { return colors; }
    const NamedValues<float>& Floats() const { return floats; }
    const NamedValues<Vector4>& Vectors() const { return vectors; }

    // A copy with the same values, named "<name> (Instance)", made in code.
    std::shared_ptr<Material> MakeInstance() const;

private:
    ShaderKind shader = ShaderKind::Lit;
    int renderQueue = -1;
    NamedValues<Color> colors;
    NamedValues<float> floats;
    NamedValues<Vector4> vectors;
    NamedValues<TextureReference> textures;
    mutable std::string name;
};

} // namespace engine
