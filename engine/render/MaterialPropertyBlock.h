#pragma once

#include "engine/core/Math.h"
#include "engine/render/NamedValues.h"

#include <optional>
#include <string_view>

namespace engine {

// Property values that one renderer draws one material slot with, in place
// of the material's own. The block is a value: read a renderer's block into
// one (Renderer::GetPropertyBlock), change it, write it back
// (Renderer::SetPropertyBlock). Materials are never touched, so renderers
// that share a material keep their own looks.
class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, const Color& value) { colors.Set(name, value); }
    void SetFloat(std::string_view name, float value) { floats.Set(name, value); }
    void SetVector(std::string_view name, const Vector4& value) { vectors.Set(name, value); }

    std::optional<Color> GetColor(std::string_view name) const { return Lookup(colors, name); }
    std::optional<float> GetFloat(std::string_view name) const { return Lookup(floats, name); }
    std::optional<Vector4> GetVector(std::string_view name) const { return Lookup(vectors, name); }

    const NamedValues<Color>& Colors() const { return colors; }
    const NamedValues<float>& Floats() const { return floats; }
    const NamedValues<Vector4>& Vectors() const { return vectors; }

    void Clear() {
        colors.Clear();
        floats.Clear();
        vectors.Clear();
    }
    bool IsEmpty() const { return colors.Empty() && floats.Empty() && vectors.Empty(); }

    friend bool operator==(const MaterialPropertyBlock&, const MaterialPropertyBlock&) = default;

private:
    template <typename V>
    static std::optional<V> Lookup(const NamedValues<V>& values, std::string_view name) {
        const V* found = values.Find(name);
        return found != nullptr ? std::optional<V>(*found) : std::nullopt;
    }

    NamedValues<Color> colors;
    NamedValues<float> floats;
    NamedValues<Vector4> vectors;
};

} // namespace engine
