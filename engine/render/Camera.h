#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

template <typename T> class TypeBuilder;

// What a camera clears its target to before drawing: a solid colour, only
// the depth (drawing over the cameras before it), or nothing.
enum class CameraClearFlags { SolidColor, Depth, Nothing };

// A real camera the world is drawn through. It looks along its object's
// forward axis (+Z) with its up axis as up, in perspective. Enabled cameras
// draw in ascending `depth`, each the renderers whose layer is in
// `cullingMask`.
class Camera : public Behaviour {
public:
    using Reflected = engine::ReflectedClass<Camera, Behaviour>;
    static void Describe(TypeBuilder<Camera>& type);

    // The enabled camera tagged "MainCamera" made live first, or nullptr.
    static Camera* Main();

    // Vertical field of view in degrees (0, 180).
    float fieldOfView = 60.0f;
    // Distances to the near and far clipping planes in metres (0 < near < far).
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    // The clear colour.
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    // Bit n set: objects on layer n are drawn. -1 draws every layer.
    int cullingMask = -1;
    float depth = 0.0f;

    bool SeesLayer(int layer) const { return (static_cast<unsigned>(cullingMask) >> layer) & 1u; }

    // World to view space: left-handed, +Z ahead of the camera, +Y up.
    Matrix4 ViewMatrix() const;
    // View to clip space for a viewport of `aspect` (width / height), depth
    // mapped to -1 (near) .. 1 (far) as OpenGL expects.
    Matrix4 ProjectionMatrix(float aspect) const;
    // A world point in viewport coordinates: x, y from (0, 0) bottom-left to
    // (1, 1) top-right, z the distance ahead of the camera in metres.
    Vector3 WorldToViewportPoint(const Vector3& world, float aspect) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
