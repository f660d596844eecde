#include "engine/core/DebugLines.h"

namespace engine {
namespace {

// Points closer to the camera plane than this are cut off: dividing by a w
// near zero would throw the end far off the screen.
constexpr float NearestW = 1e-3f;

Vector2 ToPixels(const Vector4& clip, Vector2 screenSize) {
    const Vector2 normalised{clip.x / clip.w, clip.y / clip.w};
    return {(normalised.x * 0.5f + 0.5f) * screenSize.x, (0.5f - normalised.y * 0.5f) * screenSize.y};
}

} // namespace

std::optional<std::pair<Vector2, Vector2>> ProjectToScreen(const Matrix4& viewProjection,
                                                           const DebugLine& line, Vector2 screenSize) {
    Vector4 from = viewProjection * Vector4(line.from, 1.0f);
    Vector4 to = viewProjection * Vector4(line.to, 1.0f);
    if (from.w < NearestW && to.w < NearestW) {
        return std::nullopt;
    }
    // Cut in clip space, where the segment stays straight.
    if (from.w < NearestW) {
        from = glm::mix(from, to, (NearestW - from.w) / (to.w - from.w));
    } else if (to.w < NearestW) {
        to = glm::mix(to, from, (NearestW - to.w) / (from.w - to.w));
    }
    return std::make_pair(ToPixels(from, screenSize), ToPixels(to, screenSize));
}

} // namespace engine
