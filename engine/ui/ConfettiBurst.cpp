/*
 * Runs a burst of confetti as a function of its age. Enabling only resets the clock and hides old
 * pieces; the first Update past the delay makes the pieces still lacking, scatters them and from
 * then on places each one by the time since the delay ended. Scatter fixes a piece's start,
 * velocity and flutter, and Place derives everything else from these, so no motion builds up from
 * frame to frame.
 */
#include "engine/ui/ConfettiBurst.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <random>

namespace engine {

void ConfettiBurst::Describe(TypeBuilder<ConfettiBurst>& type) {
    type.Field("count", &ConfettiBurst::count).Range(0.0, 500.0);
    type.Field("colors", &ConfettiBurst::colors);
    type.Field("pieceSize", &ConfettiBurst::pieceSize);
    type.Field("speed", &ConfettiBurst::speed);
    type.Field("spread", &ConfettiBurst::spread).Range(0.0, 180.0);
    type.Field("gravity", &ConfettiBurst::gravity);
    // Place divides by a quarter of the lifetime, which therefore has to stay above zero.
    type.Field("lifetime", &ConfettiBurst::lifetime).minimum = 0.01;
    type.Field("origin", &ConfettiBurst::origin);
    type.Field("delay", &ConfettiBurst::delay).minimum = 0.0;
    type.Field("seed", &ConfettiBurst::seed);
}

void ConfettiBurst::MakePieces() {
    World& world = GetWorld();
    // Starts after the pieces already there, so later bursts reuse them: with 40 made and a count
    // of 60, only Piece41 to Piece60 are added.
    for (int i = static_cast<int>(pieces.size()); i < count; ++i) {
        SceneObject& object = world.CreateObject(fmt::format("Piece{}", i + 1), &GetTransform());
        RectTransform& rect = object.ReplaceTransform<RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetSizeDelta(pieceSize);
        Image& image = object.AddComponent<Image>();
        // Pieces flying over a button must not catch the presses meant for it.
        image.SetRaycastTarget(false);
        image.SetColor(colors.empty() ? Color{1.0f} : colors[static_cast<std::size_t>(i) % colors.size()]);
        pieces.push_back({Ref<RectTransform>(&rect), Ref<Image>(&image)});
    }
}

void ConfettiBurst::Scatter() {
    // A burst of its own each time, the same in every run.
    std::minstd_rand random(static_cast<std::uint32_t>(seed) + bursts++);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const RectTransform* own = dynamic_cast<const RectTransform*>(&GetTransform());
    const Vector2 size = own != nullptr ? own->Size() : Vector2{0.0f};
    for (Piece& piece : pieces) {
        // Maps 0 to 1 onto minus to plus the spread: a draw of 0.75 with a spread of 35 gives 17.5
        // degrees. The order of the draws in this loop is part of the pattern; changing it changes
        // what a seed produces.
        const float angle = glm::radians((unit(random) * 2.0f - 1.0f) * spread);
        const float launch = speed.x + (speed.y - speed.x) * unit(random);
        piece.position = origin * size;
        // The angle is measured from straight up, hence sine for x and cosine for y.
        piece.velocity = Vector2{std::sin(angle), std::cos(angle)} * launch;
        piece.turn = 6.0f + 10.0f * unit(random);
        piece.phase = 6.2831853f * unit(random);
        piece.rect->GetSceneObject().SetActive(true);
        Place(piece, 0.0f);
    }
}

void ConfettiBurst::Place(Piece& piece, float age) const {
    // Launched straight up at 1000 under a gravity of 1400, a piece is 500 - 175 = 325 units above
    // its start after half a second.
    const Vector2 at = piece.position + piece.velocity * age + Vector2{0.0f, -0.5f * gravity * age * age};
    piece.rect->SetAnchoredPosition(at);
    const float swing = std::abs(std::cos(piece.phase + piece.turn * age));
    // The floor of 0.15 keeps a piece seen edge-on from vanishing: 16 units narrow to 2.4 at the
    // least.
    piece.rect->SetSizeDelta({pieceSize.x * std::max(swing, 0.15f), pieceSize.y});
    const float fadeFrom = lifetime * 0.75f;
    Color color = piece.image->GetColor();
    // With a lifetime of 2.2 the fade starts at 1.65, and at 1.925 the alpha is 1 - 0.275 / 0.55 =
    // 0.5.
    color.a = age <= fadeFrom ? 1.0f : std::max(0.0f, 1.0f - (age - fadeFrom) / (lifetime - fadeFrom));
    piece.image->SetColor(color);
}

void ConfettiBurst::OnEnable() {
    elapsed = 0.0f;
    scattered = false;
    for (Piece& piece : pieces) {
        if (piece.rect) {
            piece.rect->GetSceneObject().SetActive(false);
        }
    }
}

void ConfettiBurst::Update() {
    elapsed += GetWorld().GetTime().DeltaTime();
    if (elapsed < delay) {
        return;
    }
    if (!scattered) {
        MakePieces();
        Scatter();
        scattered = true;
    }
    // The age can already be above zero in the frame of the scatter, so the loop moves the pieces
    // on from their start at once.
    const float age = elapsed - delay;
    for (Piece& piece : pieces) {
        if (!piece.rect || !piece.image) {
            continue;
        }
        if (age >= lifetime) {
            piece.rect->GetSceneObject().SetActive(false);
        } else {
            Place(piece, age);
        }
    }
}

int ConfettiBurst::Flying() const {
    // Scatter activates the pieces and Update deactivates them at the end of the lifetime, so the
    // active flag tells which are flying.
    return static_cast<int>(std::ranges::count_if(
        pieces, [](const Piece& piece) { return piece.rect && piece.rect->GetSceneObject().ActiveSelf(); }));
}

} // namespace engine
