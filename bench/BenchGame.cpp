// One headless frame of the heaviest shipped level while the autopilot
// plays it (its fixed steps, agents, animators, tweens, effects, interface
// and gameplay components), beside the same stretch of play on bare Bullet
// and Detour: once holding every object the game's Bullet world holds, and
// once holding only what a program written on the bare libraries would
// need, with the queries and contact walk such a program would make. All
// run in one binary, so their ratios are the engine's and the game's own
// cost over the libraries'.
#include "bench/AllocationCounter.h"
#include "bench/GameBench.h"
#include "bench/PlayHistory.h"
#include "bench/ReplayedFrame.h"

#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/GameSession.h"

#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

namespace {

using namespace bench_game;

constexpr int GamePasses = 10;
constexpr int ReplayPasses = 5;

// Out of line so that a profiler can tell the timed frames from the lead-in's.
[[gnu::noinline]] void TimedFrame(Game& game) {
    game.run->world.Step(lodestone::FrameSeconds);
}
[[gnu::noinline]] void PlanFrame(Game& game) {
    game.pilot->BeforeStep(game.run->world);
}

// The agents in the navigation crowd.
double WalkingAgents(Game& game) {
    dtCrowd& crowd = *engine::NavigationSystem::Of(game.run->world).DetourCrowd();
    int active = 0;
    for (int agent = 0; agent < crowd.getAgentCount(); ++agent) {
        active += crowd.getAgent(agent)->active ? 1 : 0;
    }
    return active;
}

// With the level's content repeated state.range(0) times side by side: the
// frame should cost no more than content in proportion.
void BM_GameFrame(benchmark::State& state) {
    Game& game = TheGame(static_cast<int>(state.range(0)));
    int frame = StretchFrames;
    std::uint64_t allocations = 0;
    std::uint64_t laterAllocations = 0;
    int allocatingFrames = 0;
    int pass = 0;
    double walking = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (frame == StretchFrames || game.Over()) {
            game.LeadIn();
            frame = 0;
            ++pass;
        }
        game.pilot->BeforeStep(game.run->world);
        walking += WalkingAgents(game);
        state.ResumeTiming();
        const std::uint64_t before = bench::AllocationCount();
        TimedFrame(game);
        const std::uint64_t made = bench::AllocationCount() - before;
        allocations += made;
        laterAllocations += pass > 1 ? made : 0;
        allocatingFrames += made > 0 ? 1 : 0;
        ++frame;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["allocating_frames"] = allocatingFrames;
    // The first pass also fills the process's pools (tweens) up to what play needs at once; later
    // passes play the same stretch in a fresh world and must allocate nothing.
    state.counters["allocations_after_first_pass"] = static_cast<double>(laterAllocations);
    state.counters["level"] = game.heaviest;
    // The copies' enemies stay in the crowd while the bot takes the first copy's, so the crowd
    // grows faster than the number of copies; this says by how much.
    state.counters["crowd_agents"] = walking / static_cast<double>(state.iterations());
    state.counters["bodies"] =
        static_cast<double>(game.run->world.FindObjectsOfType<engine::Rigidbody>().size());
}
BENCHMARK(BM_GameFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(GamePasses* StretchFrames)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(MostTiles);

// The bot's look at the world before each frame of the same stretch (its
// searches for packs, boxes, panes and the player by class), the game's
// frame untimed.
void BM_BotPlanning(benchmark::State& state) {
    Game& game = TheGame();
    int frame = StretchFrames;
    for (auto _ : state) {
        state.PauseTiming();
        if (frame == StretchFrames || game.Over()) {
            game.LeadIn();
            frame = 0;
        }
        state.ResumeTiming();
        PlanFrame(game);
        state.PauseTiming();
        game.run->world.Step(lodestone::FrameSeconds);
        ++frame;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BotPlanning)->Unit(benchmark::kMicrosecond)->Iterations(GamePasses* StretchFrames);

void Replay(benchmark::State& state, Holding holding) {
    Game& game = TheGame();
    game.LeadIn();
    PlayHistory history;
    for (int frame = 0; frame < StretchFrames && !game.Over(); ++frame) {
        game.Play();
        history.Record(game.run->world);
    }
    ReplayedFrame replayed(game.run->world, history, holding);
    for (auto _ : state) {
        replayed.Step();
    }
    state.counters["enters"] = static_cast<double>(replayed.Enters());
    state.counters["objects"] = replayed.Bullet().getNumCollisionObjects();
    state.counters["joints"] = replayed.Bullet().getNumConstraints();
    state.counters["manifolds"] = replayed.Bullet().getDispatcher()->getNumManifolds();
}

// Every object of the game's Bullet world: what Bullet and Detour cost for
// the world as the engine builds it, so the game frame's excess over this
// is the engine's bookkeeping and the game's code.
void BM_BareFrame(benchmark::State& state) {
    Replay(state, Holding::AsBuilt);
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMicrosecond)->Iterations(ReplayPasses * 2 * (StretchFrames - 1));

// Only what a program on the bare libraries needs, with its queries and
// contact walk: the floor the game's frame is measured against.
void BM_HonestFrame(benchmark::State& state) {
    Replay(state, Holding::Needed);
}
BENCHMARK(BM_HonestFrame)->Unit(benchmark::kMicrosecond)->Iterations(ReplayPasses * 2 * (StretchFrames - 1));

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench_game::EndGame();
    return 0;
}
