#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace {

class Target : public engine::Behaviour {};

// Every fourth target destroyed, so the tests do not all come out alike.
constexpr int destroyedEvery = 4;

// Copies N handles to components, a quarter of them destroyed, and counts the live ones: what game
// code does with the references it keeps (a pack's members, a magnet's held objects).
void BM_RefCopyAndTest(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::World world;
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<engine::Ref<Target>> refs;
    for (std::size_t i = 0; i < count; ++i) {
        refs.emplace_back(world.CreateObject("Target").AddComponent<Target>());
    }
    for (std::size_t i = 0; i < count; i += destroyedEvery) {
        world.Destroy(refs[i]->GetSceneObject());
    }
    world.Step(1.0f / 60.0f);
    std::vector<engine::Ref<Target>> copies(count);
    for (auto _ : state) {
        std::copy(refs.begin(), refs.end(), copies.begin());
        int live = 0;
        for (const engine::Ref<Target>& ref : copies) {
            live += ref ? 1 : 0;
        }
        benchmark::DoNotOptimize(live);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RefCopyAndTest)->Arg(4000);

// The floor: the same work on plain index + generation pairs into one array of generations.
void BM_IdCopyAndTest(benchmark::State& state) {
    struct Id {
        std::uint32_t index;
        std::uint32_t generation;
    };
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::uint32_t> generations(count, 1);
    std::vector<Id> ids;
    for (std::size_t i = 0; i < count; ++i) {
        ids.push_back({static_cast<std::uint32_t>(i), 1});
    }
    for (std::size_t i = 0; i < count; i += destroyedEvery) {
        ++generations[i];
    }
    std::vector<Id> copies(count);
    for (auto _ : state) {
        std::copy(ids.begin(), ids.end(), copies.begin());
        int live = 0;
        for (const Id& id : copies) {
            live += generations[id.index] == id.generation ? 1 : 0;
        }
        benchmark::DoNotOptimize(live);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_IdCopyAndTest)->Arg(4000);

} // namespace
