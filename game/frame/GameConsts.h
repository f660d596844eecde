#pragma once

#include "engine/core/Hash.h"

#include <cstdint>

// Names the gameplay code shares: tags, animator parameters and the material colour property.
class GameConsts {
public:
    struct Tags {
        static constexpr const char* Player = "Player";
        static constexpr const char* Enemy = "Enemy";
        static constexpr const char* Box = "Box";
        static constexpr const char* TakenEnemy = "TakenEnemy";
        static constexpr const char* Water = "Water";
        static constexpr const char* Ground = "Ground";
    };

    // Physics layers the gameplay code names.
    struct Layers {
        // Characters' body parts, animated or fallen: never the player, never a magnet's item.
        static constexpr int Ragdoll = 10;
    };

    // The animator's hashes of the boolean parameters the game sets.
    struct AnimatorKeywords {
        static inline const std::int32_t move = engine::StringToHash("move");
        static inline const std::int32_t fly = engine::StringToHash("fly");
        static inline const std::int32_t dead = engine::StringToHash("dead");
        static inline const std::int32_t shot = engine::StringToHash("shot");
        static inline const std::int32_t take = engine::StringToHash("take");
        static inline const std::int32_t flight = engine::StringToHash("flight");
        static inline const std::int32_t walk = engine::StringToHash("walk");
    };

    struct MaterialProperties {
        static constexpr const char* Color = "_Color";
    };
};
