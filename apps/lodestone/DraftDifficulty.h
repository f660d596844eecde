#pragma once

namespace lodestone {

// What a difficulty in [0, 1] asks of a draft, read off a line between the
// easiest and the hardest draft (whole numbers rounded).
struct DraftDifficulty {
    // Enemies in all, and the packs they stand in.
    int enemies = 0;
    int packs = 0;
    // Metres per second of a pack's enemies once the player is near, and while far.
    float closeEnemySpeed = 0.0f;
    float longEnemySpeed = 0.0f;
    // The packs' detection radii in metres: running within the first, walking within the second.
    float radius = 0.0f;
    float longRadius = 0.0f;
    // The level's inner width (x) and length (z) in metres.
    float width = 0.0f;
    float length = 0.0f;
    // Metres from the player's start to the nearest pack.
    float nearestPackMetres = 0.0f;
    // Packs that only a throw reaches (behind glass, on raised ground), where the chapter has such places.
    int throwOnlyPacks = 0;
    // Boxes to throw, and environment boxes standing in the way.
    int boxes = 0;
    int envBoxes = 0;
};

// The draft of difficulty `difficulty` (0 easiest, 1 hardest; clamped to that range).
DraftDifficulty DifficultyAt(double difficulty);

} // namespace lodestone
