#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflected.h"

namespace engine {
class Image;
class ParticleSystem;
class TextLabel;
} // namespace engine

// The in-game interface of the game scene: the in-game, win and loss panels,
// the win check and the tutorial hint. Also holds two of the play state
// flags shared by the level's components.
class UImanager : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<UImanager, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<UImanager>& type);

    // Shows the in-game panel.
    void Start() override;
    // The win check: once the level is won, the magnet idle and the player
    // alive, shows the win panel with its haptics and particles, once per win.
    void Update() override;
    // Shows the tutorial hint (drag text, hand, infinity image, in that order).
    void TutroialOn();

    // Play has started: the player has steered while alive. Lets packs chase.
    inline static bool gameStart = false;
    // The level is won; cleared by the win check once the win panel shows.
    inline static bool gameWin = false;

    engine::Ref<engine::SceneObject> WinPanel;
    engine::Ref<engine::SceneObject> LostPanel;
    engine::Ref<engine::SceneObject> InGamePanel;
    engine::Ref<engine::TextLabel> _dragText;
    engine::Ref<engine::Image> _handImage;
    engine::Ref<engine::Image> _infinityImage;
    engine::Ref<engine::ParticleSystem> winParticle;
};
