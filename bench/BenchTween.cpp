#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr float frameSeconds = 1.0f / 60.0f;
// Long enough that no tween finishes while the benchmark runs.
constexpr float tweenSeconds = 1.0e6f;

struct Scene {
    explicit Scene(int count) {
        engine::Log::SetConsoleEnabled(false);
        world = std::make_unique<engine::World>();
        for (int i = 0; i < count; ++i) {
            engine::Transform& transform = world->CreateObject("Mover").GetTransform();
            transform.SetPosition({static_cast<float>(i), 0.0f, 0.0f});
            transforms.push_back(&transform);
        }
    }
    std::unique_ptr<engine::World> world;
    std::vector<engine::Transform*> transforms;
};

// Running position tweens with the default out-quad ease, advanced by one frame.
void BM_TweenUpdate(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    engine::TweenSystem& tweens = engine::TweenSystem::Of(*scene.world);
    for (engine::Transform* transform : scene.transforms) {
        engine::Tweens::Move(*transform, transform->Position() + engine::Vector3(0.0f, 10.0f, 0.0f),
                             tweenSeconds)
            .SetEase(engine::Ease::OutQuad);
    }
    // The first update starts them (reading their start values).
    tweens.Advance(frameSeconds);
    for (auto _ : state) {
        tweens.Advance(frameSeconds);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same eased positions written into the same transforms by a hand-written loop.
void BM_BareEasedLoop(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    // What each running motion needs: its own clock, like a tween.
    struct Motion {
        engine::Transform* transform;
        engine::Vector3 start;
        engine::Vector3 change;
        double elapsed;
        float duration;
    };
    std::vector<Motion> motions;
    motions.reserve(scene.transforms.size());
    for (engine::Transform* transform : scene.transforms) {
        motions.push_back(
            {transform, transform->Position(), {0.0f, 10.0f, 0.0f}, frameSeconds, tweenSeconds});
    }
    for (auto _ : state) {
        for (Motion& motion : motions) {
            motion.elapsed += frameSeconds;
            const float t = static_cast<float>(motion.elapsed) / motion.duration;
            const float eased = -t * (t - 2.0f);
            // Written the way the library writes a root's world position.
            const engine::Vector3 position = motion.start + motion.change * eased;
            if (motion.transform->Parent() == nullptr) {
                motion.transform->SetLocalPosition(position);
            } else {
                motion.transform->SetPosition(position);
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_TweenUpdate)->Arg(10000);
BENCHMARK(BM_BareEasedLoop)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
