/*
 * Turns a camera's transform and lens fields into view and projection matrices and keeps the
 * render system informed of which cameras are enabled. Enabling adds the camera there and
 * disabling removes it, and Main asks that same system for a camera by tag. WorldToViewportPoint
 * chains the two matrices.
 */
#include "engine/render/Camera.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

template <> struct EnumNames<CameraClearFlags> {
    static constexpr std::pair<CameraClearFlags, const char*> names[] = {
        {CameraClearFlags::SolidColor, "SolidColor"},
        {CameraClearFlags::Depth, "Depth"},
        {CameraClearFlags::Nothing, "Nothing"}};
};

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView).Range(1.0, 179.0);
    type.Field("nearClipPlane", &Camera::nearClipPlane).Minimum(0.001);
    type.Field("farClipPlane", &Camera::farClipPlane).Minimum(0.01);
    type.Field("clearFlags", &Camera::clearFlags);
    type.Field("backgroundColor", &Camera::backgroundColor);
    type.Field("cullingMask", &Camera::cullingMask);
    type.Field("depth", &Camera::depth);
}

Camera* Camera::Main() {
    World* world = World::TryCurrent();
    if (world == nullptr) {
        return nullptr;
    }
    return world->System<RenderSystem>().FirstCameraTagged("MainCamera");
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    const Vector3 eye = transform.Position();
    return glm::lookAtLH(eye, eye + transform.Forward(), transform.Up());
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world, float aspect) const {
    const Vector4 view = ViewMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix(aspect) * view;
    // The perspective matrix puts the view depth in w, so w is zero for a point level with the
    // camera; a small value then stands in to avoid dividing by zero.
    const float w = clip.w != 0.0f ? clip.w : Math::Epsilon;
    // Clip x / w runs from -1 to 1 across the view, so -1 becomes 0, 0 becomes 0.5 and 1 stays 1.
    // The depth comes from view space to stay in metres, and is negative behind the camera.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

void Camera::OnEnable() {
    GetWorld().System<RenderSystem>().Add(*this);
}

void Camera::OnDisable() {
    GetWorld().System<RenderSystem>().Remove(*this);
}

} // namespace engine
