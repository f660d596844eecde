/*
 * Checks how a graphics quality is described, chosen and remembered: the shadow settings behind
 * each level, the default for a device, and the player's saved choice that overrides it. The last
 * test works on state shared through static calls, so it opens the preferences on its own file
 * before the graphics settings that read them.
 */
#include "engine/render/GraphicsQuality.h"

#include "engine/core/Preferences.h"
#include "tests/support/TemporaryDirectory.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

TEST(GraphicsQualityTest, EachStepDownHalvesTheShadowMapAndDropsATapPerAxis) {
    // Map size first, then taps per axis: 3 means 3 x 3 = 9 samples, 2 means 4 and 1 a single one.
    EXPECT_EQ(ShadowsFor(GraphicsQuality::High), (ShadowQuality{2048, 3}));
    EXPECT_EQ(ShadowsFor(GraphicsQuality::Medium), (ShadowQuality{1024, 2}));
    EXPECT_EQ(ShadowsFor(GraphicsQuality::Low), (ShadowQuality{512, 1}));
    for (const GraphicsQuality quality : {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High}) {
        EXPECT_EQ(GraphicsQualityNamed(NameOf(quality)), quality);
    }
    EXPECT_EQ(GraphicsQualityNamed("ultra"), std::nullopt);
    EXPECT_EQ(GraphicsQualityNamed("High"), std::nullopt) << "the stored names are lower case";
}

TEST(GraphicsQualityTest, ADeviceGetsWhatItsRendererAndScreenCanAfford) {
    struct Case {
        const char* renderer;
        bool touch;
        GraphicsQuality expected;
    };
    // Software renderers get Low with or without touch, and the mobile GPU names give Medium even
    // without it. "WebKit WebGL" names no GPU, so there the touch screen decides.
    for (const Case& test : {
             Case{"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", false,
                  GraphicsQuality::Low},
             Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true, GraphicsQuality::Low},
             Case{"Mali-G78", false, GraphicsQuality::Medium},
             Case{"Adreno (TM) 650", false, GraphicsQuality::Medium},
             Case{"WebKit WebGL", true, GraphicsQuality::Medium},
             Case{"WebKit WebGL", false, GraphicsQuality::High},
             Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false, GraphicsQuality::High},
         }) {
        EXPECT_EQ(DeviceGraphicsQuality(test.renderer, test.touch), test.expected)
            << test.renderer << (test.touch ? " with a touch screen" : "");
    }
}

TEST(GraphicsQualityTest, ThePlayersChoiceIsSavedAndOutranksTheDevicesDefault) {
    const testing_support::TemporaryDirectory dir;
    const auto file = dir / "prefs.json";
    Preferences::Open(file);
    GraphicsSettings::Open(GraphicsQuality::Medium);
    EXPECT_EQ(GraphicsSettings::Current(), GraphicsQuality::Medium) << "no choice yet: the device's default";

    GraphicsSettings::Set(GraphicsQuality::Low);
    EXPECT_EQ(GraphicsSettings::Current(), GraphicsQuality::Low);
    // The file is read back with no save call in between, so Set has to write it at once.
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(file))[GraphicsSettings::PreferenceKey], "low");
    Preferences::Open(file);
    // Opening both again stands for a restart. The default passed in is High, so Low can only come
    // from the file.
    GraphicsSettings::Open(GraphicsQuality::High);
    EXPECT_EQ(GraphicsSettings::Current(), GraphicsQuality::Low) << "a saved choice survives a restart";

    Preferences::SetString(GraphicsSettings::PreferenceKey, "ultra");
    GraphicsSettings::Open(GraphicsQuality::High);
    EXPECT_EQ(GraphicsSettings::Current(), GraphicsQuality::High) << "a choice naming no quality is ignored";
}

} // namespace
} // namespace engine
