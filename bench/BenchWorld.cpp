#include "bench/AllocationCounter.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetsModule.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

constexpr float frameSeconds = 1.0f / 60.0f;

// A behaviour whose per-frame hooks do almost nothing, so the frame's own cost shows.
class Ticker : public engine::Behaviour {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

// A behaviour that overrides no hook at all (a holder of designer settings, say).
class Inert : public engine::Behaviour {
public:
    int setting = 0;
};

// Keeps a routine that waits for the next frame and one that waits for
// seconds, so that every frame has scheduler work as a game's frame does.
class Pacer : public engine::Behaviour {
public:
    engine::Routine EveryFrame() {
        for (;;) {
            co_await engine::WaitForNextFrame{};
        }
    }
    engine::Routine EverySecond() {
        for (;;) {
            co_await engine::WaitForSeconds{1.0f};
        }
    }
};

// A headless world with its input system and a pacer, as a game's world has.
std::unique_ptr<engine::World> MakeWorld() {
    engine::Log::SetConsoleEnabled(false);
    auto world = std::make_unique<engine::World>(engine::ModuleTable{engine::AssetsModule()});
    Pacer& pacer = world->CreateObject("pacer").AddComponent<Pacer>();
    pacer.StartRoutine(pacer.EveryFrame());
    pacer.StartRoutine(pacer.EverySecond());
    return world;
}

// Steps `world` for a fixed number of frames outside the timed loop and
// reports the heap allocations an average frame made.
void CountFrameAllocations(benchmark::State& state, engine::World& world) {
    constexpr int frames = 100;
    const std::uint64_t before = bench::AllocationCount();
    for (int i = 0; i < frames; ++i) {
        world.Step(frameSeconds);
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}

// Steps the world once (Start and the first enable settle), then times steady frames.
void TimeFrames(benchmark::State& state, engine::World& world, std::int64_t behaviours) {
    world.Step(frameSeconds);
    for (auto _ : state) {
        world.Step(frameSeconds);
    }
    state.SetItemsProcessed(state.iterations() * behaviours);
    CountFrameAllocations(state, world);
}

// Makes `count` objects, each at the end of its own chain of `depth`
// ancestors (roots when 0), then a Ticker on each. The behaviours are made
// after all objects, whatever the depth, so that every variant lays them out
// in memory alike and only the depth differs.
void AddTickers(engine::World& world, std::int64_t count, std::int64_t depth) {
    std::vector<engine::SceneObject*> holders;
    for (std::int64_t i = 0; i < count; ++i) {
        engine::Transform* parent = nullptr;
        for (std::int64_t level = 0; level < depth; ++level) {
            parent = &world.CreateObject("level", parent).GetTransform();
        }
        holders.push_back(&world.CreateObject("ticker", parent));
    }
    for (engine::SceneObject* holder : holders) {
        holder->AddComponent<Ticker>();
    }
}

// One headless frame of a world holding N behaviours, each on its own root object.
void BM_FrameWithBehaviours(benchmark::State& state) {
    auto world = MakeWorld();
    AddTickers(*world, state.range(0), 0);
    TimeFrames(state, *world, state.range(0));
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(2000);

// The same N behaviours, each at the end of its own chain of `depth` ancestors.
void BM_FrameDeep(benchmark::State& state) {
    auto world = MakeWorld();
    AddTickers(*world, state.range(0), state.range(1));
    TimeFrames(state, *world, state.range(0));
}
BENCHMARK(BM_FrameDeep)->Args({2000, 4})->Args({2000, 8});

// N behaviours that override no hook: a frame should not visit them.
void BM_FrameNoHooks(benchmark::State& state) {
    auto world = MakeWorld();
    for (int i = 0; i < state.range(0); ++i) {
        world->CreateObject("inert").AddComponent<Inert>();
    }
    TimeFrames(state, *world, state.range(0));
}
BENCHMARK(BM_FrameNoHooks)->Arg(2000);

// Destroys N root objects (one behaviour each) in one frame and runs that frame.
void BM_DestroyRoots(benchmark::State& state) {
    auto world = MakeWorld();
    std::vector<engine::SceneObject*> roots;
    for (auto _ : state) {
        state.PauseTiming();
        roots.clear();
        for (int i = 0; i < state.range(0); ++i) {
            engine::SceneObject& root = world->CreateObject("root");
            root.AddComponent<Ticker>();
            roots.push_back(&root);
        }
        world->Step(frameSeconds);
        state.ResumeTiming();
        for (engine::SceneObject* root : roots) {
            world->Destroy(*root);
        }
        world->Step(frameSeconds);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DestroyRoots)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// Destroys one root with N descendants (a level replaced whole), in a tree of
// fan-out 8, with a behaviour on every node.
void BM_DestroyLevel(benchmark::State& state) {
    auto world = MakeWorld();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<engine::Transform*> nodes{&world->CreateObject("level").GetTransform()};
        for (int i = 1; i <= state.range(0); ++i) {
            engine::Transform& parent = *nodes[static_cast<std::size_t>((i - 1) / 8)];
            engine::SceneObject& node = world->CreateObject("node", &parent);
            node.AddComponent<Ticker>();
            nodes.push_back(&node.GetTransform());
        }
        world->Step(frameSeconds);
        state.ResumeTiming();
        world->Destroy(nodes.front()->GetSceneObject());
        world->Step(frameSeconds);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DestroyLevel)->Arg(8000)->Unit(benchmark::kMicrosecond);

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

// A part of a character built from parts: a setting and a reference to the
// part it hangs from, which placing a copy remaps.
class Part : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<Part, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<Part>& type) {
        type.Field("weight", &Part::weight).Minimum(0.0);
        type.Field("anchor", &Part::anchor);
    }
    float weight = 1.0f;
    engine::Ref<engine::Transform> anchor;
};

// A 21-object template: a root, four limbs, four parts on each limb; every
// object has a Part whose anchor is its parent (the root's is itself).
std::string TwentyOneObjectTemplate() {
    const auto part = [](const std::string& anchor) {
        return R"("components": [{"type": "BenchWorld.Part", "weight": 2, "anchor": ")" + anchor + R"("}])";
    };
    std::string limbs;
    for (int limb = 0; limb < 4; ++limb) {
        const std::string limbPath = "Body/Limb" + std::to_string(limb);
        std::string parts;
        for (int piece = 0; piece < 4; ++piece) {
            parts += std::string(piece > 0 ? ", " : "") + R"({"name": "Part)" + std::to_string(piece) +
                     R"(", "position": [0, 1, 0], )" + part(limbPath) + "}";
        }
        limbs += std::string(limb > 0 ? ", " : "") + R"({"name": "Limb)" + std::to_string(limb) + R"(", )" +
                 part("Body") + R"(, "children": [)" + parts + "]}";
    }
    return R"({"type": "Template", "root": {"name": "Body", )" + part("Body") + R"(, "children": [)" + limbs +
           "]}}";
}

// Places a copy of the 21-object template and destroys it at the end of the
// frame; `allocations_per_object` counts the heap allocations of placing.
void BM_Instantiate(benchmark::State& state) {
    auto world = MakeWorld();
    engine::RegisterType<Part>("BenchWorld.Part");
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lodestone-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "body.json") << TwentyOneObjectTemplate();
    {
        engine::AssetDatabase database(folder);
        const auto body = database.Load<engine::Template>("body.json");
        std::uint64_t allocations = 0;
        for (auto _ : state) {
            const std::uint64_t before = bench::AllocationCount();
            engine::SceneObject& copy = engine::Instantiate(*world, *body);
            allocations += bench::AllocationCount() - before;
            world->Destroy(copy);
            world->Step(frameSeconds);
        }
        state.counters["allocations_per_object"] =
            static_cast<double>(allocations) / static_cast<double>(state.iterations() * body->objectCount);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Instantiate);

} // namespace

BENCHMARK_MAIN();
