#pragma once

#include "engine/core/WorldSystem.h"
#include "engine/render/DrawItem.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Light;
class Renderer;
class World;

// The world's render data (world.System<RenderSystem>()): the enabled
// renderers, cameras and lights, each kept in a list that they join when
// enabled and leave when disabled or destroyed, and the draw list a backend
// issues per camera. Nothing here touches a GPU.
class RenderSystem : public WorldSystem {
public:
    explicit RenderSystem(World& world) : world(world) {}
    static RenderSystem& Of(World& world);

    void Add(Renderer& renderer) { renderers.Add(renderer, NextOrder()); }
    void Remove(Renderer& renderer) { renderers.Remove(renderer); }
    void Add(Camera& camera) { cameras.Add(camera, NextOrder()); }
    void Remove(Camera& camera) { cameras.Remove(camera); }
    void Add(Light& light) { lights.Add(light, NextOrder()); }
    void Remove(Light& light) { lights.Remove(light); }

    // Enabled renderers on active objects, in the order they were enabled.
    const std::vector<Renderer*>& Renderers() const { return renderers.Items(); }
    // Enabled cameras, in ascending depth (then in the order they were enabled): the order they draw in.
    std::vector<Camera*> Cameras() const;
    // Enabled lights, in the order they were enabled; the first is the sun.
    const std::vector<Light*>& Lights() const { return lights.Items(); }

    // Replaces `out` by what `camera` draws: renderers whose layer it sees,
    // ordered by queue; inside a queue below 2500 (opaque) in the order the
    // renderers were enabled, from 2500 on (blended) far to near.
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) const;

private:
    // Items of one kind with the sequence number each joined under.
    template <typename T> class Registered {
    public:
        void Add(T& item, std::uint64_t order) {
            if (std::find(items.begin(), items.end(), &item) == items.end()) {
                items.push_back(&item);
                orders.push_back(order);
            }
        }
        void Remove(T& item) {
            const auto found = std::find(items.begin(), items.end(), &item);
            if (found != items.end()) {
                orders.erase(orders.begin() + (found - items.begin()));
                items.erase(found);
            }
        }
        const std::vector<T*>& Items() const { return items; }
        std::uint64_t OrderAt(std::size_t index) const { return orders[index]; }

    private:
        std::vector<T*> items;
        std::vector<std::uint64_t> orders;
    };

    std::uint64_t NextOrder() { return ++sequence; }

    World& world;
    Registered<Renderer> renderers;
    Registered<Camera> cameras;
    Registered<Light> lights;
    std::uint64_t sequence = 0;
};

} // namespace engine
