#pragma once

#include "engine/core/RegistrationList.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/DrawItem.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class Camera;
class Light;
class Renderer;
class World;

// The world's render data (world.System<RenderSystem>(), in the render
// slot): the enabled renderers, cameras and lights, each kept in a list that
// they join when enabled and leave when disabled or destroyed, and the draw
// list a backend issues per camera. Nothing here touches a GPU.
class RenderSystem : public WorldSystem {
public:
    explicit RenderSystem(World& world) : world(world) {}
    static RenderSystem& Of(World& world);

    // Called from a renderer's enable hook; its registration leaves the list.
    void Add(Renderer& renderer, Registration& registration);
    void Add(Camera& camera) { cameras.Add(camera); }
    void Remove(Camera& camera) { cameras.Remove(camera); }
    void Add(Light& light) { lights.Add(light); }
    void Remove(Light& light) { lights.Remove(light); }

    // Enabled cameras, in ascending depth (then in the order they were enabled): the order they draw in.
    std::vector<Camera*> Cameras() const;
    // The first of Cameras() whose object has `tag`, or null; builds no list,
    // as sounds ask for the main camera whenever they play.
    Camera* FirstCameraTagged(std::string_view tag) const;
    // Enabled lights, in the order they were enabled; the first is the sun.
    const std::vector<Light*>& Lights() const { return lights.Items(); }

    // Replaces `out` by what `camera` draws: renderers whose layer it sees,
    // ordered by queue; inside a queue below 2500 (opaque) by their objects'
    // creation order (SceneObject::Id), from 2500 on (blended) far to near.
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) const;

private:
    // Behaviours of one kind in the order they were enabled (a few cameras and lights).
    template <typename T> class Registered {
    public:
        void Add(T& item) {
            if (std::find(items.begin(), items.end(), &item) == items.end()) {
                items.push_back(&item);
            }
        }
        void Remove(T& item) { items.erase(std::remove(items.begin(), items.end(), &item), items.end()); }
        const std::vector<T*>& Items() const { return items; }

    private:
        std::vector<T*> items;
    };

    World& world;
    // Walking it closes the holes leavers made, hence mutable.
    mutable RegistrationList<Renderer> renderers;
    Registered<Camera> cameras;
    Registered<Light> lights;
};

} // namespace engine
