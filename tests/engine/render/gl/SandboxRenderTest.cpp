#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "tests/engine/render/gl/GlFixture.h"

#include <cstdlib>

namespace gl_test {
namespace {

// Where the committed reference images live; LODESTONE_UPDATE_REFERENCES=1 rewrites them.
const std::filesystem::path References =
    std::filesystem::path(LODESTONE_SOURCE_DIR) / "tests/engine/render/gl/reference";

struct Difference {
    // Pixels whose largest channel difference exceeds the threshold, as a fraction of all.
    double differing = 1.0;
    double meanAbsolute = 255.0;
};

Difference Compare(const engine::gl::FrameImage& a, const engine::gl::FrameImage& b) {
    if (a.width != b.width || a.height != b.height) {
        return {};
    }
    // Software rasterisers of other Mesa versions move edges by a pixel and round shading differently:
    // small differences everywhere are tolerated, a changed region is not.
    constexpr int Threshold = 48;
    std::size_t differing = 0;
    double total = 0.0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int largest = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const int delta = std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
            largest = std::max(largest, delta);
            total += delta;
        }
        differing += largest > Threshold ? 1 : 0;
    }
    const double pixels = double(a.rgba.size() / 4);
    return {double(differing) / pixels, total / (pixels * 3.0)};
}

// The reference is matched when under 0.4 % of the pixels differ clearly; the
// title alone covers about 1.5 %, the shadows several per cent.
constexpr double MostDiffering = 0.004;

// The render sandbox: every primitive, lit, unlit and transparent materials,
// the sun's shadows, a particle burst, a trail and a text label, seen by its
// camera at frame 30.
class SandboxRenderTest : public GlTest {
protected:
    SandboxRenderTest() {
        Place("sandbox/render.json");
        StepFrames(30);
    }
    engine::gl::FrameImage Opaque() {
        engine::gl::FrameImage frame = Render();
        frame.MakeOpaque();
        return frame;
    }
};

TEST_F(SandboxRenderTest, TheRenderSandboxMatchesItsReferenceImage) {
    const engine::gl::FrameImage frame = Opaque();
    Keep(frame, "render_sandbox");
    const std::filesystem::path reference = References / "render_sandbox.png";
    if (const char* update = std::getenv("LODESTONE_UPDATE_REFERENCES");
        update != nullptr && *update == '1') {
        const engine::Result<void> written = frame.WritePng(reference);
        ASSERT_TRUE(written) << written.Error().message;
    }
    const auto expected = engine::gl::FrameImage::ReadPng(reference);
    ASSERT_TRUE(expected) << reference << " is missing; run with LODESTONE_UPDATE_REFERENCES=1 to make it";
    const Difference difference = Compare(frame, *expected);
    EXPECT_LT(difference.differing, MostDiffering) << "see render_sandbox.png in the test's folder";
    EXPECT_LT(difference.meanAbsolute, 2.0);
}

// The tolerance is tight enough to catch the faults that matter.
TEST_F(SandboxRenderTest, AWrongLightAMissingShadowEffectOrLabelBreaksTheMatch) {
    const engine::gl::FrameImage good = Opaque();
    engine::SceneObject* sun = world->Find("Sun");
    ASSERT_NE(sun, nullptr);
    const engine::Quaternion rotation = sun->GetTransform().Rotation();
    sun->GetTransform().SetRotation(engine::Math::FromEuler({50.0f, 40.0f, 0.0f}));
    EXPECT_GT(Compare(Opaque(), good).differing, MostDiffering * 2) << "light from the other side";
    sun->GetTransform().SetRotation(rotation);
    EXPECT_LT(Compare(Opaque(), good).differing, MostDiffering) << "put back, it matches again";

    renderer->shadows = false;
    EXPECT_GT(Compare(Opaque(), good).differing, MostDiffering * 2) << "no shadows";
    renderer->shadows = true;

    // Hidden for a frame, with game time frozen so that nothing else moves meanwhile.
    world->GetTime().SetTimeScale(0.0f);
    const auto without = [&](const char* name) {
        engine::SceneObject* object = world->Find(name);
        EXPECT_NE(object, nullptr) << name;
        if (object == nullptr) {
            return 0.0;
        }
        const engine::gl::FrameImage before = Opaque();
        object->SetActive(false);
        StepFrames(1);
        const double differing = Compare(Opaque(), before).differing;
        object->SetActive(true);
        StepFrames(1);
        return differing;
    };
    EXPECT_GT(without("Burst"), MostDiffering * 2) << "no particle burst";
    EXPECT_GT(without("Comet"), MostDiffering * 2) << "no trail";
    EXPECT_GT(without("Title"), MostDiffering * 2) << "no title";
}

} // namespace
} // namespace gl_test
