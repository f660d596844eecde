#include "engine/core/Log.h"
#include "engine/core/Module.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenModule.h"
#include "engine/tween/TweenSystem.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// Each tween case has a hand-written loop beside it that does the same work
// without the library: the same transforms, the same eased positions written
// the same way, and whatever else the case needs (a callback to call at the
// end, the yoyo fraction, a liveness check after a destruction).

namespace {

constexpr float frameSeconds = 1.0f / 60.0f;
// Long enough that no tween finishes while the benchmark runs.
constexpr float longSeconds = 1.0e6f;
// The length of one loop of the yoyo cases.
constexpr float yoyoSeconds = 0.5f;
const engine::Vector3 rise{0.0f, 10.0f, 0.0f};

struct Scene {
    explicit Scene(int count) {
        engine::Log::SetConsoleEnabled(false);
        world = std::make_unique<engine::World>(engine::ModuleTable{engine::TweenModule()});
        for (int i = 0; i < count; ++i) {
            engine::Transform& transform = world->CreateObject("Mover").GetTransform();
            transform.SetPosition({static_cast<float>(i), 0.0f, 0.0f});
            transforms.push_back(&transform);
        }
    }
    std::unique_ptr<engine::World> world;
    std::vector<engine::Transform*> transforms;
};

// An object that no tween works on, made and destroyed: what the tween
// system sees of an enemy dying elsewhere in the level.
void DestroyUnrelatedObject() {
    engine::Object unrelated;
    benchmark::DoNotOptimize(&unrelated);
}

// Out-quad moves of every transform, each set up by `configure`, advanced a
// frame per iteration (after a destruction elsewhere when `destroying`).
template <typename Configure>
void TweenFrames(benchmark::State& state, float seconds, bool destroying, Configure configure) {
    Scene scene(static_cast<int>(state.range(0)));
    engine::TweenSystem& tweens = engine::TweenSystem::Of(*scene.world);
    for (engine::Transform* transform : scene.transforms) {
        engine::Tween tween = engine::Tweens::Move(*transform, transform->Position() + rise, seconds);
        tween.SetEase(engine::Ease::OutQuad);
        configure(tween);
    }
    // The first update starts them (reading their start values).
    tweens.Advance(frameSeconds);
    for (auto _ : state) {
        if (destroying) {
            DestroyUnrelatedObject();
        }
        tweens.Advance(frameSeconds);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// What each hand-made motion needs: its own clock, like a tween.
struct Motion {
    engine::Transform* transform;
    engine::Vector3 start;
    engine::Vector3 change;
    double elapsed;
    float duration;
};
struct CallbackMotion : Motion {
    std::function<void()> onComplete;
};
struct CheckedMotion : Motion {
    engine::LiveId life;
};

template <typename M> std::vector<M> MakeMotions(const Scene& scene, float seconds) {
    std::vector<M> motions(scene.transforms.size());
    for (std::size_t i = 0; i < motions.size(); ++i) {
        engine::Transform* transform = scene.transforms[i];
        static_cast<Motion&>(motions[i]) = {transform, transform->Position(), rise, frameSeconds, seconds};
        if constexpr (std::is_same_v<M, CheckedMotion>) {
            motions[i].life = transform->Life();
        }
    }
    return motions;
}

// The out-quad position at `t` of the way, written the way the library
// writes a root's world position.
inline void WriteEased(const Motion& motion, float t) {
    const float eased = -t * (t - 2.0f);
    const engine::Vector3 position = motion.start + motion.change * eased;
    if (motion.transform->Parent() == nullptr) {
        motion.transform->SetLocalPosition(position);
    } else {
        motion.transform->SetPosition(position);
    }
}

// The hand-made motions advanced a frame per iteration by `step` (after a
// destruction elsewhere when `destroying`).
template <typename M, typename Step>
void BareFrames(benchmark::State& state, std::vector<M>& motions, bool destroying, Step step) {
    for (auto _ : state) {
        if (destroying) {
            DestroyUnrelatedObject();
        }
        for (M& motion : motions) {
            step(motion);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Endless moves with no callback, loop, delay or destruction: the best case.
void BM_TweenUpdate(benchmark::State& state) {
    TweenFrames(state, longSeconds, false, [](engine::Tween&) {});
}

void BM_BareEasedLoop(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    auto motions = MakeMotions<Motion>(scene, longSeconds);
    BareFrames(state, motions, false, [](Motion& motion) {
        motion.elapsed += frameSeconds;
        WriteEased(motion, static_cast<float>(motion.elapsed) / motion.duration);
    });
}

// Every move with a complete callback, like the entries of a tweener.
void BM_TweenUpdateWithCallbacks(benchmark::State& state) {
    int completions = 0;
    TweenFrames(state, longSeconds, false, [&completions](engine::Tween& tween) {
        tween.OnComplete([&completions] { ++completions; });
    });
    benchmark::DoNotOptimize(completions);
}

void BM_BareCallbackLoop(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    auto motions = MakeMotions<CallbackMotion>(scene, longSeconds);
    int completions = 0;
    for (CallbackMotion& motion : motions) {
        motion.onComplete = [&completions] { ++completions; };
    }
    BareFrames(state, motions, false, [](CallbackMotion& motion) {
        motion.elapsed += frameSeconds;
        if (motion.elapsed >= motion.duration) {
            motion.elapsed = motion.duration;
            WriteEased(motion, 1.0f);
            motion.onComplete();
            return;
        }
        WriteEased(motion, static_cast<float>(motion.elapsed) / motion.duration);
    });
    benchmark::DoNotOptimize(completions);
}

// Endless back-and-forth moves of half a second, like the magnet area's spin.
void BM_TweenUpdateYoyo(benchmark::State& state) {
    TweenFrames(state, yoyoSeconds, false,
                [](engine::Tween& tween) { tween.SetLoops(-1, engine::LoopType::Yoyo); });
}

void BM_BareYoyoLoop(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    auto motions = MakeMotions<Motion>(scene, yoyoSeconds);
    BareFrames(state, motions, false, [](Motion& motion) {
        motion.elapsed += frameSeconds;
        const auto loop = static_cast<long long>(motion.elapsed / motion.duration);
        float t = static_cast<float>(motion.elapsed - static_cast<double>(loop) * motion.duration) /
                  motion.duration;
        if (loop % 2 == 1) {
            t = 1.0f - t;
        }
        WriteEased(motion, t);
    });
}

// The moves of BM_TweenUpdate in frames that each follow a destruction.
void BM_TweenUpdateAfterDestroy(benchmark::State& state) {
    TweenFrames(state, longSeconds, true, [](engine::Tween&) {});
}

// After a destruction a hand-written loop must look at every target's
// liveness too, and pass by the dead ones.
void BM_BareAfterDestroyLoop(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    auto motions = MakeMotions<CheckedMotion>(scene, longSeconds);
    BareFrames(state, motions, true, [](CheckedMotion& motion) {
        if (!engine::LiveTable::Alive(motion.life)) {
            return;
        }
        motion.elapsed += frameSeconds;
        WriteEased(motion, static_cast<float>(motion.elapsed) / motion.duration);
    });
}

BENCHMARK(BM_TweenUpdate)->Arg(10000);
BENCHMARK(BM_BareEasedLoop)->Arg(10000);
BENCHMARK(BM_TweenUpdateWithCallbacks)->Arg(10000);
BENCHMARK(BM_BareCallbackLoop)->Arg(10000);
BENCHMARK(BM_TweenUpdateYoyo)->Arg(10000);
BENCHMARK(BM_BareYoyoLoop)->Arg(10000);
BENCHMARK(BM_TweenUpdateAfterDestroy)->Arg(10000);
BENCHMARK(BM_BareAfterDestroyLoop)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
