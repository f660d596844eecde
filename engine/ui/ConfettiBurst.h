#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflected.h"

#include <cstdint>
#include <vector>

namespace engine {

template <typename T> class TypeBuilder;
class Image;
class RectTransform;

// Paper confetti over the interface, drawn where its object sits among the
// interface's elements (so above a panel's dimmed backdrop when it follows
// it). Each time it is enabled, after `delay` seconds, `count` little
// rectangles in `colors` (taken in turn) fly out of `origin` (a point of its
// own rectangle, 0 to 1 each way) within `spread` degrees of straight up, at
// a speed between `speed.x` and `speed.y` canvas units per second; they fall
// under `gravity`, flutter (their width swinging as they turn) and fade over
// the last quarter of `lifetime` seconds, then hide. Game time drives them,
// so a paused game holds them in the air. The pieces are child objects made
// at its first burst and reused; `seed` scatters them, the same way each run.
class ConfettiBurst : public Behaviour {
public:
    using Reflected = engine::ReflectedClass<ConfettiBurst, Behaviour>;
    static void Describe(TypeBuilder<ConfettiBurst>& type);

    int count = 60;
    std::vector<Color> colors{Color{1.0f, 0.8f, 0.2f, 1.0f}};
    Vector2 pieceSize{16.0f, 9.0f};
    Vector2 speed{700.0f, 1200.0f};
    float spread = 35.0f;
    float gravity = 1400.0f;
    float lifetime = 2.2f;
    Vector2 origin{0.5f, 0.2f};
    float delay = 0.0f;
    int seed = 1;

    void OnEnable() override;
    void Update() override;

    // Pieces still flying.
    int Flying() const;

private:
    struct Piece {
        Ref<RectTransform> rect;
        Ref<Image> image;
        Vector2 position{0.0f};
        Vector2 velocity{0.0f};
        // Radians per second of the flutter, and where in it the piece starts.
        float turn = 0.0f;
        float phase = 0.0f;
    };
    void MakePieces();
    void Scatter();
    void Place(Piece& piece, float age) const;

    std::vector<Piece> pieces;
    float elapsed = 0.0f;
    bool scattered = false;
    std::uint32_t bursts = 0;
};

} // namespace engine
