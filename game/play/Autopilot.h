#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <vector>

namespace engine {
class SceneObject;
class World;
} // namespace engine

class GlassFracture;

namespace lodestone {

// Plays the game through the input queue as a person's finger does: a
// touch on the floating joystick, dragged the way to go, lifted to throw.
// It reads the world only to plan (where the player, the packs' enemies,
// the boxes, the props and the held objects' points are, and the way over
// the navigation mesh). Playing well, it walks the shortest way to the
// nearest enemy it can reach so the magnet takes it, around environment
// boxes, and lets go (throws) once no enemy is left standing or before the
// magnet is full. An enemy it cannot walk to behind glass: it fetches
// something to throw, turns so that one held object's point faces the pane,
// lets go, and walks through the broken pane. An enemy it cannot walk to
// elsewhere (across water, up on a ledge) it fetches something for and aims
// at in the same way from within a throw's reach. Playing badly, it walks up to
// the nearest pack and stands there with its finger down, so whatever the
// magnet takes on the way is never thrown.
class Autopilot {
public:
    enum class Style { Well, Badly };
    explicit Autopilot(Style style) : style(style) {}

    // Pushes this frame's pointer events; call before each step.
    void BeforeStep(engine::World& world);

    // Taps the first button on `panel` as a finger does: down this call, up
    // at the next. Returns false when the panel has no button on screen.
    bool TapButtonOn(engine::World& world, const engine::SceneObject& panel);

    // Lifts with something held so far, and objects the magnet has taken.
    int Throws() const { return throws; }
    int Taken() const { return taken; }

private:
    struct Goal {
        engine::Vector3 position{0.0f};
        // Whether the walk there ends at it; otherwise only near it.
        bool reachable = true;
    };

    std::optional<Goal> NearestEnemy(engine::World& world, const engine::Vector3& from) const;
    std::optional<engine::Vector3> NearestBox(engine::World& world, const engine::Vector3& from) const;
    // Breaks into, or walks through, the glass between the player and an enemy it cannot walk to;
    // false when no pane stands between them. `wasAiming`: the last frame turned to aim at a pane,
    // which widens the window it aims from.
    bool PlayPane(engine::World& world, const engine::Vector3& at, const Goal& enemy, int held,
                  bool wasAiming);
    // Walks up to the gap of a broken pane on its `from` side (+1 in front, -1 behind) and through it.
    void Cross(engine::World& world, const engine::Vector3& at, const GlassFracture& pane, float from);
    // The point `metres` before a pane on its `side`.
    static engine::Vector3 Before(const GlassFracture& pane, float side, float metres);
    // Turns until a held object's point faces `target`, then lets go; false when nothing held can
    // be thrown that way.
    bool AimAt(engine::World& world, const engine::Vector3& at, const engine::Vector3& target);
    // Walks the way over the mesh, around environment boxes.
    void Walk(engine::World& world, const engine::Vector3& at, const engine::Vector3& to);
    // Drags the touch so the joystick points along `direction` (x and z of the world), deflected by
    // `deflection` of its radius (at 1, far past it).
    void Steer(engine::World& world, engine::Vector3 direction, float deflection = 1.0f);
    // The joystick's radius in screen pixels.
    static float JoystickRadius(engine::World& world);
    void Lift(engine::World& world);
    // Brings the touch back to where it went down, so the player stands and the magnet keeps its load.
    void Hold(engine::World& world);
    void CountTakes(engine::World& world);

    Style style;
    bool touching = false;
    // A tap put down on a button, lifted at the next call.
    std::optional<engine::Vector2> tapping;
    engine::Vector2 anchor{0.0f};
    engine::Vector2 position{0.0f};
    int throws = 0;
    int taken = 0;
    int lastHeld = 0;
    // Let go for an aimed throw: no steering (which turns the points) until the load has left.
    bool awaitingThrow = false;
    // This frame turned to aim at a pane.
    bool aiming = false;
};

} // namespace lodestone
