#pragma once

#include <string>
#include <vector>

namespace engine {
class AssetDatabase;
}

namespace lodestone {

struct LevelCounts;

// Looks at every level's first frames as a player does: the game booted
// headless at that level, the view the camera shows once it is placed. In a
// portrait screen of the default window's shape and in the narrowest phone
// the game supports, the player and every enemy of the pack nearest to it
// stand wholly inside the view, and most of the view is the level (not the
// sky beyond its walls). One problem per level and screen that falls short,
// naming the level and what is off screen. With a level to play set
// (BaseLevelController::levelToPlay), only that level. Points the data
// directory at a scratch folder while it runs, as the bot does.
std::vector<std::string> CheckStartViews(engine::AssetDatabase& database);

// The same look at level `number` of a game holding `counts` levels (or at the
// level to play, when one is set), each problem starting with `level`, the
// name the level is given. The data directory must be a scratch folder.
void CheckStartView(engine::AssetDatabase& database, int number, const LevelCounts& counts,
                    const std::string& level, std::vector<std::string>& problems);

} // namespace lodestone
