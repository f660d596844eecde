/*
 * Keeps the world's enabled renderers and cameras in order and turns them into a sorted draw list
 * for one camera. Cameras() and FirstCameraTagged() rank by the same rule, so they must change
 * together. CollectDraws() filters by layer, lets each renderer append its items, stamps their
 * depth, then sorts.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderSystem& RenderSystem::Of(World& world) {
    return world.System<RenderSystem>();
}

void RenderSystem::Add(Renderer& renderer, Registration& registration) {
    renderers.Join(renderer, registration);
}

std::vector<Camera*> RenderSystem::Cameras() const {
    // Sorts a copy, so the list itself keeps the enabling order that breaks ties.
    std::vector<Camera*> sorted = cameras.Items();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return sorted;
}

Camera* RenderSystem::FirstCameraTagged(std::string_view tag) const {
    Camera* first = nullptr;
    for (Camera* camera : cameras.Items()) {
        // The strict comparison keeps the earlier enabled camera when depths are equal, matching
        // the stable sort in Cameras().
        if ((first == nullptr || camera->depth < first->depth) && camera->GetSceneObject().CompareTag(tag)) {
            first = camera;
        }
    }
    return first;
}

void RenderSystem::CollectDraws(const Camera& camera, std::vector<DrawItem>& out) const {
    out.clear();
    const Vector3 eye = camera.GetTransform().Position();
    const Vector3 forward = camera.GetTransform().Forward();
    for (const Renderer* renderer : renderers.Members()) {
        if (!camera.SeesLayer(renderer->Layer())) {
            continue;
        }
        const std::size_t first = out.size();
        renderer->AppendDraws(out);
        const Bounds bounds = renderer->WorldBounds();
        // Empty bounds have no meaningful centre, so the object's position stands in.
        const Vector3 centre = bounds.IsEmpty() ? renderer->GetTransform().Position() : bounds.center;
        for (std::size_t k = first; k < out.size(); ++k) {
            // Depth runs along the view direction: from the origin looking along +Z, a centre at
            // (3, 0, 10) gets 10.
            out[k].viewDepth = glm::dot(centre - eye, forward);
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) {
            return a.queue < b.queue;
        }
        if (a.queue >= 2500 && a.viewDepth != b.viewDepth) {
            return a.viewDepth > b.viewDepth;
        }
        // Draws of one renderer tie here, and the stable sort leaves them as appended.
        return a.order < b.order;
    });
}

} // namespace engine
