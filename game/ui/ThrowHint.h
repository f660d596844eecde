#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflected.h"

// Tells a new player that letting go throws: the first time the magnet
// holds something, `label` shows for as long as that first load is held and
// goes with the throw (or the player's death), not to show again while the
// game runs. Belongs on an object that stays active, beside the label it shows.
class ThrowHint : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<ThrowHint, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<ThrowHint>& type);

    void Start() override;
    void Update() override;

    engine::Ref<engine::SceneObject> label;
    // The hint has been shown in this run of the game: once for every level.
    inline static bool shown = false;

private:
    bool showing = false;
};
