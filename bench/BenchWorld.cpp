#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr float frameSeconds = 1.0f / 60.0f;

// A behaviour whose per-frame hooks do almost nothing, so the frame's own cost shows.
class Ticker : public engine::Behaviour {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

std::unique_ptr<engine::World> MakeWorld() {
    engine::Log::SetConsoleEnabled(false);
    return std::make_unique<engine::World>();
}

// One headless frame of a world holding N behaviours, each on its own root object.
void BM_FrameWithBehaviours(benchmark::State& state) {
    auto world = MakeWorld();
    for (int i = 0; i < state.range(0); ++i) {
        world->CreateObject("ticker").AddComponent<Ticker>();
    }
    world->Step(frameSeconds);
    for (auto _ : state) {
        world->Step(frameSeconds);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(2000);

// Moves the root of an N-node hierarchy (a tree of depth about 4), then reads
// every node's world position: the whole tree is derived afresh each time.
void BM_HierarchyWorldPositions(benchmark::State& state) {
    auto world = MakeWorld();
    std::vector<engine::Transform*> nodes{&world->CreateObject("root").GetTransform()};
    for (int i = 1; i < state.range(0); ++i) {
        engine::Transform& parent = *nodes[static_cast<std::size_t>((i - 1) / 8)];
        engine::Transform& node = world->CreateObject("node", &parent).GetTransform();
        node.SetLocalPosition({1.0f, 0.0f, 0.0f});
        node.SetLocalEulerAngles({0.0f, 10.0f, 0.0f});
        nodes.push_back(&node);
    }
    float offset = 0.0f;
    for (auto _ : state) {
        offset += 0.001f;
        nodes.front()->SetLocalPosition({offset, 0.0f, 0.0f});
        for (engine::Transform* node : nodes) {
            benchmark::DoNotOptimize(node->Position());
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HierarchyWorldPositions)->Arg(2000);

} // namespace

BENCHMARK_MAIN();
