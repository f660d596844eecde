/*
 * Loads mesh geometry from JSON, writes it back, and hands out the built-in shapes. Read accepts a
 * shape name or raw arrays; for arrays it fills in what was left out and checks the result before
 * storing it. Write produces the array form even for a mesh that came from a name. Arrays read
 * from JSON and geometry passed to SetGeometry both go through the Drawable check and have their
 * bounds recomputed, so the box follows the positions.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Assert.h"
#include "engine/assets/FieldJson.h"
#include "engine/core/TypeBuilder.h"

#include <array>

namespace engine {

// Reads the "geometry" field: a built-in shape's name or the data itself.
template <> struct FieldCodec<MeshGeometry> {
    static void Read(MeshGeometry& value, const Json& json, const ReadContext& context) {
        if (json.is_string()) {
            const auto primitive = MeshPrimitives::FromName(json.get<std::string>());
            if (!primitive) {
                context.Fail("expected Cube, Sphere, Capsule, Cylinder, Plane or Quad, found " + json.dump());
            }
            value = MeshPrimitives::Make(*primitive);
            return;
        }
        if (!json.is_object()) {
            context.Fail("expected a shape name or an object with positions and submeshes, found " +
                         DescribeJsonType(json));
        }
        for (const auto& [key, unused] : json.items()) {
            if (key != "positions" && key != "normals" && key != "uvs" && key != "submeshes") {
                context.Child(key).Fail("unknown key (expected positions, normals, uvs or submeshes)");
            }
        }
        for (const char* required : {"positions", "submeshes"}) {
            if (!json.contains(required)) {
                context.Fail(std::string("missing \"") + required + "\"");
            }
        }
        // Built apart from value, which is replaced only once every check has passed.
        MeshGeometry read;
        ReadContext positions = context.Child("positions");
        FieldCodec<std::vector<Vector3>>::Read(read.positions, json["positions"], positions);
        if (json.contains("normals")) {
            ReadContext normals = context.Child("normals");
            FieldCodec<std::vector<Vector3>>::Read(read.normals, json["normals"], normals);
        }
        if (json.contains("uvs")) {
            ReadContext uvs = context.Child("uvs");
            FieldCodec<std::vector<Vector2>>::Read(read.uvs, json["uvs"], uvs);
        } else {
            // One zero coordinate per position keeps the two lists the same length.
            read.uvs.assign(read.positions.size(), Vector2{0.0f});
        }
        // Positions come first because the indices are checked against their number.
        ReadSubmeshes(read, json["submeshes"], context.Child("submeshes"));
        if (!json.contains("normals")) {
            // Up vectors stand in so that Drawable sees one normal per position. The real normals
            // are computed from the triangles only after the geometry has passed that check.
            read.normals.assign(read.positions.size(), Math::Up());
        }
        if (const Result<void> drawable = read.Drawable(); !drawable) {
            context.Fail("the mesh " + drawable.Error().message);
        }
        if (!json.contains("normals")) {
            read.RecalculateNormals();
        }
        read.RecalculateBounds();
        value = std::move(read);
    }
    static Json Write(const MeshGeometry& value) {
        Json submeshes = Json::array();
        for (const SubMesh& sub : value.submeshes) {
            // Cuts the shared index list back into one array per submesh: firstIndex 6 with
            // indexCount 3 yields entries 6, 7 and 8.
            submeshes.push_back(
                std::vector<std::uint32_t>(value.indices.begin() + sub.firstIndex,
                                           value.indices.begin() + sub.firstIndex + sub.indexCount));
        }
        return Json{{"positions", FieldCodec<std::vector<Vector3>>::Write(value.positions)},
                    {"normals", FieldCodec<std::vector<Vector3>>::Write(value.normals)},
                    {"uvs", FieldCodec<std::vector<Vector2>>::Write(value.uvs)},
                    {"submeshes", submeshes}};
    }

private:
    static void ReadSubmeshes(MeshGeometry& mesh, const Json& json, const ReadContext& context) {
        if (!json.is_array() || json.empty()) {
            context.Fail("expected a non-empty array of index arrays, found " + DescribeJsonType(json));
        }
        for (std::size_t s = 0; s < json.size(); ++s) {
            const ReadContext sub = context.Child(std::to_string(s));
            if (!json[s].is_array()) {
                sub.Fail("expected an array of indices, found " + DescribeJsonType(json[s]));
            }
            // The submeshes share one index list, and each remembers where its part starts. Arrays
            // of 6 and 3 indices give the ranges {0, 6} and {6, 3}.
            const auto first = static_cast<std::uint32_t>(mesh.indices.size());
            for (std::size_t i = 0; i < json[s].size(); ++i) {
                const Json& index = json[s][i];
                // Negative numbers and fractions are refused, and so is 1.0, which JSON parsing
                // keeps as a floating-point number.
                if (!index.is_number_unsigned() &&
                    !(index.is_number_integer() && index.get<long long>() >= 0)) {
                    sub.Child(std::to_string(i))
                        .Fail("expected a whole number from 0, found " + index.dump());
                }
                // Compared at full width before the narrowing to 32 bits below, so 4294967296 is
                // rejected rather than wrapping to 0.
                if (index.get<unsigned long long>() >= mesh.positions.size()) {
                    sub.Child(std::to_string(i))
                        .Fail("index " + index.dump() + " is past the " +
                              std::to_string(mesh.positions.size()) + " positions");
                }
                mesh.indices.push_back(index.get<std::uint32_t>());
            }
            // An empty array passes, as 0 is a multiple of 3.
            if (json[s].size() % 3 != 0) {
                sub.Fail("expected three indices per triangle, found " + std::to_string(json[s].size()));
            }
            mesh.submeshes.push_back({first, static_cast<std::uint32_t>(json[s].size())});
        }
    }
};

void AddMeshCodec() {
    AddJsonCodec<MeshGeometry>();
}

void Mesh::Describe(TypeBuilder<Mesh>& type) {
    type.Field("geometry", &Mesh::geometry);
}

const AssetRef<Mesh>& Mesh::Primitive(PrimitiveType type) {
    // Built once, on the first call, and shared by later callers. The cast from the array position
    // requires PrimitiveType to number its six shapes from 0 to 5.
    static const std::array<AssetRef<Mesh>, 6> shared = [] {
        std::array<AssetRef<Mesh>, 6> made;
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i] = std::make_shared<Mesh>(MeshPrimitives::Make(static_cast<PrimitiveType>(i)));
        }
        return made;
    }();
    return shared[static_cast<std::size_t>(type)];
}

void Mesh::SetGeometry(MeshGeometry value) {
    // The check has to come before the move, which hands value's data over to the member.
    ENGINE_ASSERT(value.Drawable().Ok(), "the mesh geometry cannot be drawn (see MeshGeometry::Drawable)");
    geometry = std::move(value);
    geometry.RecalculateBounds();
    // A changed number tells that the geometry was replaced.
    ++version;
}

} // namespace engine
