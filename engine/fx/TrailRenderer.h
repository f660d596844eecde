#pragma once

#include "engine/core/FreeLists.h"
#include "engine/core/Reflected.h"
#include "engine/render/Renderer.h"

#include <deque>

namespace engine {

// Draws the path its object travelled over the last `time` seconds as a
// ribbon facing the camera. While enabled and emitting it records its
// object's world position after LateUpdate whenever the object has moved at
// least `minVertexDistance` from the last recorded point; points older than
// `time` are dropped, emitting or not. The ribbon runs from the object (the
// head, width `startWidth`, colour `startColor`) to the oldest point
// (`endWidth`, `endColor`), each point at the fraction of `time` it has aged.
class TrailRenderer : public Renderer {
public:
    using Reflected = engine::ReflectedClass<TrailRenderer, Renderer>;
    static void Describe(TypeBuilder<TrailRenderer>& type);

    struct Point {
        Vector3 position;
        // The effects clock (FxSystem::TrailClock) when it was recorded.
        double recordedAt;
    };

    // Seconds a point lives.
    float time = 5.0f;
    // Metres.
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    Color startColor{};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;
    bool emitting = true;

    // Points are recorded and dropped every frame of a moving trail: their storage comes from FreeLists.
    using PointList = std::deque<Point, FreeListAllocator<Point>>;

    // Recorded points, oldest first.
    const PointList& Points() const { return points; }
    // Where the ribbon starts: the object's world position now.
    Vector3 HeadPosition() const { return GetTransform().Position(); }
    // How far a point has aged, 0 (just recorded) .. 1 (about to be dropped).
    float AgeFraction(const Point& point) const;
    float WidthAt(float ageFraction) const;
    Color ColorAt(float ageFraction) const;
    // Forgets every point.
    void Clear() { points.clear(); }

    // Drops old points and records the object's position (FxSystem calls it with its clock).
    void Record(double clock);

    RendererKind Kind() const override { return RendererKind::Trail; }
    Bounds WorldBounds() const override;
    void AppendDraws(std::vector<DrawItem>& out) const override;

protected:
    void OnComponentEnabled() override;
    void OnComponentDisabled() override;

private:
    PointList points;
    double clockNow = 0.0;
};

} // namespace engine
