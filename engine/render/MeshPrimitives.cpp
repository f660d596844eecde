#include "engine/render/MeshPrimitives.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<PrimitiveType, std::string_view>, 6> names{{
    {PrimitiveType::Cube, "Cube"},
    {PrimitiveType::Sphere, "Sphere"},
    {PrimitiveType::Capsule, "Capsule"},
    {PrimitiveType::Cylinder, "Cylinder"},
    {PrimitiveType::Plane, "Plane"},
    {PrimitiveType::Quad, "Quad"},
}};

// Segments around the Y axis of the round shapes.
constexpr int roundSegments = 24;

std::uint32_t AddVertex(MeshGeometry& mesh, const Vector3& position, const Vector3& normal,
                        const Vector2& uv) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

// Two triangles over the corners as a viewer in front of them sees them:
// bottom-left, top-left, top-right, bottom-right; clockwise for that viewer.
// Triangles that collapse (two corners at one place, as at a pole) are left out.
void AddCell(MeshGeometry& mesh, std::uint32_t bottomLeft, std::uint32_t topLeft, std::uint32_t topRight,
             std::uint32_t bottomRight) {
    const auto add = [&mesh](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3& pa = mesh.positions[a];
        const Vector3& pb = mesh.positions[b];
        const Vector3& pc = mesh.positions[c];
        if (pa == pb || pb == pc || pa == pc) {
            return;
        }
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    };
    add(bottomLeft, topLeft, topRight);
    add(bottomLeft, topRight, bottomRight);
}

// A flat rectangle facing `normal`, `up` being the viewer's up; the viewer
// looks along -normal, so in a left-handed frame their right is up x -normal.
void AddFace(MeshGeometry& mesh, const Vector3& center, const Vector3& normal, const Vector3& up,
             Vector2 halfSize, int cells) {
    const Vector3 right = glm::cross(up, -normal);
    const std::uint32_t first = static_cast<std::uint32_t>(mesh.positions.size());
    for (int row = 0; row <= cells; ++row) {
        for (int column = 0; column <= cells; ++column) {
            const Vector2 uv{static_cast<float>(column) / cells, static_cast<float>(row) / cells};
            const Vector3 position = center + right * ((uv.x * 2.0f - 1.0f) * halfSize.x) +
                                     up * ((uv.y * 2.0f - 1.0f) * halfSize.y);
            AddVertex(mesh, position, normal, uv);
        }
    }
    const auto at = [first, cells](int row, int column) {
        return first + static_cast<std::uint32_t>(row * (cells + 1) + column);
    };
    for (int row = 0; row < cells; ++row) {
        for (int column = 0; column < cells; ++column) {
            AddCell(mesh, at(row, column), at(row + 1, column), at(row + 1, column + 1), at(row, column + 1));
        }
    }
}

// A point of a profile revolved about Y: distance from the axis, height, and
// the normal in the (radial, up) plane.
struct ProfilePoint {
    float radius;
    float height;
    Vector2 normal;
};

// Revolves a profile listed from bottom to top. Seen from outside, the angle
// grows to the viewer's right, so a cell's corners follow AddCell's order.
void AddRevolution(MeshGeometry& mesh, const std::vector<ProfilePoint>& profile) {
    const std::uint32_t first = static_cast<std::uint32_t>(mesh.positions.size());
    const int rows = static_cast<int>(profile.size());
    for (int row = 0; row < rows; ++row) {
        const ProfilePoint& point = profile[static_cast<std::size_t>(row)];
        for (int column = 0; column <= roundSegments; ++column) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(column) / roundSegments;
            const Vector3 radial{std::cos(angle), 0.0f, std::sin(angle)};
            const Vector3 position = radial * point.radius + Vector3{0.0f, point.height, 0.0f};
            const Vector3 normal =
                glm::normalize(radial * point.normal.x + Vector3{0.0f, point.normal.y, 0.0f});
            AddVertex(mesh, position, normal,
                      {static_cast<float>(column) / roundSegments, static_cast<float>(row) / (rows - 1)});
        }
    }
    const auto at = [first](int row, int column) {
        return first + static_cast<std::uint32_t>(row * (roundSegments + 1) + column);
    };
    for (int row = 0; row + 1 < rows; ++row) {
        for (int column = 0; column < roundSegments; ++column) {
            AddCell(mesh, at(row, column), at(row + 1, column), at(row + 1, column + 1), at(row, column + 1));
        }
    }
}

// A quarter or half circle of radius `radius` around height `centre`, from
// `fromDegrees` to `toDegrees` of latitude (-90 bottom pole, 90 top pole).
void AddArc(std::vector<ProfilePoint>& profile, float radius, float centre, float fromDegrees,
            float toDegrees, int steps) {
    for (int step = 0; step <= steps; ++step) {
        const float latitude =
            glm::radians(fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(step) / steps);
        Vector2 normal{std::cos(latitude), std::sin(latitude)};
        // The poles sit exactly on the axis, so the triangles that meet there collapse cleanly.
        if (std::abs(normal.x) < 1e-6f) {
            normal = {0.0f, normal.y > 0.0f ? 1.0f : -1.0f};
        }
        profile.push_back({radius * normal.x, centre + radius * normal.y, normal});
    }
}

MeshGeometry MakeShape(PrimitiveType type) {
    MeshGeometry mesh;
    switch (type) {
    case PrimitiveType::Cube: {
        const Vector2 half{0.5f, 0.5f};
        AddFace(mesh, {0.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 1.0f}, Math::Up(), half, 1);
        AddFace(mesh, {0.0f, 0.0f, -0.5f}, {0.0f, 0.0f, -1.0f}, Math::Up(), half, 1);
        AddFace(mesh, {0.5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, Math::Up(), half, 1);
        AddFace(mesh, {-0.5f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, Math::Up(), half, 1);
        AddFace(mesh, {0.0f, 0.5f, 0.0f}, {0.0f, 1.0f, 0.0f}, Math::Forward(), half, 1);
        AddFace(mesh, {0.0f, -0.5f, 0.0f}, {0.0f, -1.0f, 0.0f}, -Math::Forward(), half, 1);
        break;
    }
    case PrimitiveType::Sphere: {
        std::vector<ProfilePoint> profile;
        AddArc(profile, 0.5f, 0.0f, -90.0f, 90.0f, 16);
        AddRevolution(mesh, profile);
        break;
    }
    case PrimitiveType::Capsule: {
        std::vector<ProfilePoint> profile;
        AddArc(profile, 0.5f, -0.5f, -90.0f, 0.0f, 8);
        AddArc(profile, 0.5f, 0.5f, 0.0f, 90.0f, 8);
        AddRevolution(mesh, profile);
        break;
    }
    case PrimitiveType::Cylinder: {
        // The rim points repeat with the side's normal, so the edges stay hard.
        const Vector2 down{0.0f, -1.0f};
        const Vector2 out{1.0f, 0.0f};
        const Vector2 up{0.0f, 1.0f};
        AddRevolution(mesh, {{0.0f, -1.0f, down}, {0.5f, -1.0f, down}});
        AddRevolution(mesh, {{0.5f, -1.0f, out}, {0.5f, 1.0f, out}});
        AddRevolution(mesh, {{0.5f, 1.0f, up}, {0.0f, 1.0f, up}});
        break;
    }
    case PrimitiveType::Plane:
        AddFace(mesh, Vector3{0.0f}, Math::Up(), Math::Forward(), {5.0f, 5.0f}, 10);
        break;
    case PrimitiveType::Quad:
        AddFace(mesh, Vector3{0.0f}, -Math::Forward(), Math::Up(), {0.5f, 0.5f}, 1);
        break;
    }
    return mesh;
}

} // namespace

MeshGeometry MeshPrimitives::Make(PrimitiveType type) {
    MeshGeometry mesh = MakeShape(type);
    mesh.submeshes = {SubMesh{0, static_cast<std::uint32_t>(mesh.indices.size())}};
    mesh.RecalculateBounds();
    return mesh;
}

std::string_view MeshPrimitives::Name(PrimitiveType type) {
    for (const auto& [candidate, name] : names) {
        if (candidate == type) {
            return name;
        }
    }
    return {};
}

std::optional<PrimitiveType> MeshPrimitives::FromName(std::string_view name) {
    for (const auto& [candidate, candidateName] : names) {
        if (candidateName == name) {
            return candidate;
        }
    }
    return std::nullopt;
}

} // namespace engine
