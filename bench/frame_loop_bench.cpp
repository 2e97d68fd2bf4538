// The cost of the engine's frame loop and of routine awaits.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/scene/World.h"

namespace {

// Gives each object one virtual Update call whose work is a single increment, so the frame's cost
// is mostly the loop's own.
class Ticker : public engine::Component {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

// The flag is passed by value so the suspended routine keeps its own share of it alive between
// frames.
engine::Routine WaitsForever(std::shared_ptr<bool> stop) {
    while (!*stop) co_await engine::NextFrame();
}

engine::Routine Immediate() { co_return; }

engine::Routine ReadyAwaits(int count) {
    for (int i = 0; i < count; ++i) {
        // Both awaits can finish without waiting for a frame, and each pass does two, so a count
        // of 10,000 makes 20,000 awaits.
        co_await engine::WaitUntil([] { return true; });
        co_await Immediate();
    }
}

void BM_FrameWith200ObjectsAnd200Routines(benchmark::State& state) {
    engine::World world;
    auto stop = std::make_shared<bool>(false);
    for (int i = 0; i < 200; ++i) {
        world.CreateObject("object")->AddComponent<Ticker>();
        world.Routines().Start(WaitsForever(stop));
    }
    for (auto _ : state) world.RunFrame();
    *stop = true;
    // A routine tests the flag only when it is resumed, so this untimed frame lets the waiting
    // ones return.
    world.RunFrame();
}
BENCHMARK(BM_FrameWith200ObjectsAnd200Routines);

void BM_TenThousandReadyAwaitsInOneRoutine(benchmark::State& state) {
    engine::World world;
    for (auto _ : state) world.Routines().Start(ReadyAwaits(10'000));
}
BENCHMARK(BM_TenThousandReadyAwaitsInOneRoutine);

}  // namespace

BENCHMARK_MAIN();
