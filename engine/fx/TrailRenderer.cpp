/*
 * Keeps a queue of timed positions and derives the ribbon's width, colour and bounds from it.
 * Record drops expired points at the front and adds new ones at the back. It also stores the clock
 * that AgeFraction measures against, so ages are as of the last Record. Enabling the component
 * registers it with the world's FxSystem, disabling removes it.
 */
#include "engine/fx/TrailRenderer.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/fx/FxSystem.h"
#include "engine/fx/MinMax.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine {

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& type) {
    type.Field("time", &TrailRenderer::time).minimum = 0.0;
    type.Field("startWidth", &TrailRenderer::startWidth).minimum = 0.0;
    type.Field("endWidth", &TrailRenderer::endWidth).minimum = 0.0;
    type.Field("startColor", &TrailRenderer::startColor);
    type.Field("endColor", &TrailRenderer::endColor);
    type.Field("minVertexDistance", &TrailRenderer::minVertexDistance).minimum = 0.0;
    type.Field("emitting", &TrailRenderer::emitting);
}

float TrailRenderer::AgeFraction(const Point& point) const {
    // With a `time` of 5, a point recorded 2 seconds ago gives 0.4. A zero `time` counts as fully
    // aged, which avoids dividing by it.
    return time > 0.0f ? Math::Clamp01(static_cast<float>(clockNow - point.recordedAt) / time) : 1.0f;
}

float TrailRenderer::WidthAt(float ageFraction) const {
    return Math::Lerp(startWidth, endWidth, ageFraction);
}

Color TrailRenderer::ColorAt(float ageFraction) const {
    return LerpColor(startColor, endColor, Math::Clamp01(ageFraction));
}

void TrailRenderer::Record(double clock) {
    clockNow = clock;
    // Checking the front is enough while the clock does not run backwards, since points are stored
    // in order of recording.
    while (!points.empty() && clock - points.front().recordedAt > time) {
        points.pop_front();
    }
    if (!emitting) {
        return;
    }
    const Vector3 position = HeadPosition();
    // Distance is measured from the last recorded point, not the last frame, so slow movement adds
    // up: at 0.04 m per frame in a straight line, a 0.1 m minimum records on the third frame. The
    // empty test must come first, as back() needs a point.
    if (points.empty() || glm::distance(points.back().position, position) >= minVertexDistance) {
        points.push_back({position, clock});
    }
}

Bounds TrailRenderer::WorldBounds() const {
    Bounds bounds;
    for (const Point& point : points) {
        bounds.Encapsulate(point.position);
    }
    if (!points.empty()) {
        // The head may have moved on since the last recorded point, so it is added separately.
        bounds.Encapsulate(HeadPosition());
        bounds.extents += Vector3(std::max(startWidth, endWidth) * 0.5f);
    }
    return bounds;
}

void TrailRenderer::AppendDraws(std::vector<DrawItem>& out) const {
    if (!points.empty()) {
        out.push_back(MakeDraw(0));
    }
}

void TrailRenderer::OnComponentEnabled() {
    Renderer::OnComponentEnabled();
    FxSystem::Of(GetWorld()).Add(*this);
}

void TrailRenderer::OnComponentDisabled() {
    Renderer::OnComponentDisabled();
    FxSystem::Of(GetWorld()).Remove(*this);
}

} // namespace engine
