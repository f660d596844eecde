#include "engine/assets/AssetDatabase.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/GameModules.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

struct LayerMeeting {
    const char* a;
    const char* b;
    bool meet;
};

// The game's layer matrix decides who can kill whom: any two enemies that
// touch both die, an enemy that touches the player kills it, and whatever
// enters the magnet area is taken. Each row is one of those decisions.
TEST(PhysicsLayersTest, TheShippedMatrixKeepsTheGamesRules) {
    GameModules().RegisterTypes();
    AssetDatabase assets(LODESTONE_ASSETS_DIR);
    const auto settings = assets.Load<PhysicsSettings>("settings/Physics.json");
    const LayerMeeting table[] = {
        {"Enemy", "Enemy", false},        // a pack would kill itself
        {"Enemy", "Player", true},        // the loss
        {"Enemy", "HeldEnemy", true},     // thrown enemies kill standing ones
        {"Enemy", "HeldBox", true},       // thrown boxes kill standing ones
        {"Enemy", "Default", true},       // ground, environment boxes and glass
        {"Enemy", "Box", false},          // boxes lying about are ammunition, not traps
        {"Enemy", "PoweredMagnet", true}, // the powered magnet pushes enemies away
        {"Dead", "Player", false},        // a dying enemy must not kill the player
        {"Dead", "Enemy", false},         // nor its pack
        {"Dead", "Box", false},           // nor die a second time
        {"Dead", "Default", true},        // it falls on the ground
        {"MagnetArea", "Enemy", true},    // takes standing enemies
        {"MagnetArea", "Box", true},      // and free or rested boxes
        {"MagnetArea", "Dead", false},    // never dead ones
        {"MagnetArea", "HeldEnemy", false},
        {"MagnetArea", "HeldBox", false},
        {"HeldEnemy", "Player", false}, // held and thrown objects leave the player alone
        {"HeldBox", "Player", false},
        {"HeldEnemy", "HeldEnemy", false}, // and each other
        {"HeldBox", "HeldBox", false},
        {"HeldEnemy", "HeldBox", false},
        {"HeldBox", "Default", true}, // a thrown box breaks glass
        {"Water", "HeldEnemy", true},
        {"Water", "HeldBox", true},
        {"Ragdoll", "Enemy", false}, // a character's parts never meet its own root
        {"Ragdoll", "Player", false},
        {"Ragdoll", "Default", true},
        {"Default", "Default", true},
    };
    for (const LayerMeeting& row : table) {
        const int a = settings->NameToLayer(row.a);
        const int b = settings->NameToLayer(row.b);
        ASSERT_GE(a, 0) << row.a;
        ASSERT_GE(b, 0) << row.b;
        EXPECT_EQ(settings->LayersMeet(a, b), row.meet) << row.a << " and " << row.b;
        EXPECT_EQ(settings->LayersMeet(b, a), row.meet) << "the matrix is symmetric";
    }
    // The layer numbers gameplay code writes.
    for (const auto& [name, layer] :
         {std::pair{"Dead", 8}, std::pair{"Enemy", 9}, std::pair{"Ragdoll", 10}, std::pair{"Box", 12},
          std::pair{"HeldEnemy", 14}, std::pair{"HeldBox", 15}}) {
        EXPECT_EQ(settings->NameToLayer(name), layer) << name;
    }
    ASSERT_EQ(settings->layerDescriptions.size(), std::size_t{PhysicsSettings::LayerCount});
    for (int layer = 0; layer < PhysicsSettings::LayerCount; ++layer) {
        EXPECT_EQ(settings->layerNames[layer].empty(), settings->layerDescriptions[layer].empty())
            << "layer " << layer << " is named and described, or neither";
    }
}

} // namespace
