/*
 * Reads and writes a material's JSON fields and answers lookups of its properties by name.
 * Describe ties each field to its JSON key, and the property tables have codecs that handle them
 * one element at a time, which AddMaterialCodecs registers. Lookups search a separate table per
 * value type and report a missing name as an empty optional or, for textures, an empty path.
 * MakeInstance gives a copy whose values can change apart from the shared asset.
 */
#include "engine/render/Material.h"

#include "engine/assets/FieldJson.h"
#include "engine/core/TypeBuilder.h"

#include <filesystem>

namespace engine {

template <> struct EnumNames<ShaderKind> {
    static constexpr std::pair<ShaderKind, const char*> names[] = {{ShaderKind::Lit, "Lit"},
                                                                   {ShaderKind::Unlit, "Unlit"},
                                                                   {ShaderKind::Transparent, "Transparent"},
                                                                   {ShaderKind::Particle, "Particle"},
                                                                   {ShaderKind::Interface, "Interface"},
                                                                   {ShaderKind::Water, "Water"},
                                                                   {ShaderKind::Glass, "Glass"}};
};

// A texture path must stay inside the assets folder, like every asset path.
template <> struct FieldCodec<TextureReference> {
    // Each check counts on Fail not returning, since the lines after it use the value as already
    // valid.
    static void Read(TextureReference& value, const Json& json, const ReadContext& context) {
        if (!json.is_string()) {
            context.Fail("expected an image path relative to the assets folder, found " +
                         DescribeJsonType(json));
        }
        const std::filesystem::path path(json.get<std::string>());
        // Whole path parts are compared, so "a/../b.png" is refused although it would end up
        // inside the folder, while "a..b.png" passes.
        for (const auto& part : path) {
            if (part == "..") {
                context.Fail("the image path " + json.dump() + " leaves the assets folder");
            }
        }
        if (path.is_absolute()) {
            context.Fail("the image path " + json.dump() + " must be relative to the assets folder");
        }
        // Stored with forward slashes, so the path is written the same way on every platform.
        value.path = path.generic_string();
    }
    static Json Write(const TextureReference& value) { return value.path; }
};

// A property table is an object of property name to value.
template <typename V> struct FieldCodec<NamedValues<V>> {
    static void Read(NamedValues<V>& value, const Json& json, const ReadContext& context) {
        if (!json.is_object()) {
            context.Fail("expected an object of property names to values, found " + DescribeJsonType(json));
        }
        // Names left from an earlier read must not survive, as the JSON object replaces the whole
        // table.
        value.Clear();
        for (const auto& [name, element] : json.items()) {
            ReadContext at = context.Child(name);
            V read{};
            FieldCodec<V>::Read(read, element, at);
            value.Set(name, read);
        }
    }
    static Json Write(const NamedValues<V>& value) {
        Json object = Json::object();
        for (const auto& [name, element] : value) {
            object[name] = FieldCodec<V>::Write(element);
        }
        return object;
    }
};

void AddMaterialCodecs() {
    AddJsonCodec<NamedValues<Color>>();
    AddJsonCodec<NamedValues<float>>();
    AddJsonCodec<NamedValues<Vector4>>();
    AddJsonCodec<NamedValues<TextureReference>>();
}

void Material::Describe(TypeBuilder<Material>& type) {
    type.Field("shader", &Material::shader);
    // -1 is the lowest value allowed because it stands for the shader kind's own queue.
    type.Field("renderQueue", &Material::renderQueue).Minimum(-1);
    type.Field("colors", &Material::colors);
    type.Field("floats", &Material::floats);
    type.Field("vectors", &Material::vectors);
    type.Field("textures", &Material::textures);
}

int Material::DefaultQueue(ShaderKind shader) {
    switch (shader) {
    case ShaderKind::Lit:
    case ShaderKind::Unlit:
        return 2000;
    case ShaderKind::Transparent:
    case ShaderKind::Particle:
    case ShaderKind::Water:
    case ShaderKind::Glass:
        return 3000;
    case ShaderKind::Interface:
        return 4000;
    }
    // Reached only by a value outside the enumeration, which is queued with the opaque geometry.
    return 2000;
}

const std::string& Material::Name() const {
    // The name is worked out on first use and kept: "materials/Enemy.json" gives "Enemy". With
    // neither a name nor a path it stays empty.
    if (name.empty() && !AssetPath().empty()) {
        name = std::filesystem::path(AssetPath()).stem().string();
    }
    return name;
}

std::optional<Color> Material::FindColor(std::string_view property) const {
    const Color* found = colors.Find(property);
    return found != nullptr ? std::optional(*found) : std::nullopt;
}

std::optional<float> Material::FindFloat(std::string_view property) const {
    const float* found = floats.Find(property);
    return found != nullptr ? std::optional(*found) : std::nullopt;
}

std::optional<Vector4> Material::FindVector(std::string_view property) const {
    const Vector4* found = vectors.Find(property);
    return found != nullptr ? std::optional(*found) : std::nullopt;
}

const std::string& Material::GetTexture(std::string_view property) const {
    // The result is a reference, so a missing property needs an empty string that outlives the
    // call.
    static const std::string none;
    const TextureReference* found = textures.Find(property);
    return found != nullptr ? found->path : none;
}

bool Material::HasProperty(std::string_view property) const {
    return colors.Find(property) != nullptr || floats.Find(property) != nullptr ||
           vectors.Find(property) != nullptr || textures.Find(property) != nullptr;
}

std::shared_ptr<Material> Material::MakeInstance() const {
    auto instance = std::make_shared<Material>(*this);
    instance->SetAssetPath({});
    // The copy has no path to derive a name from, so it gets one here. Name() runs on the source,
    // so a copy of a copy ends in "(Instance) (Instance)".
    instance->name = Name() + " (Instance)";
    return instance;
}

} // namespace engine
