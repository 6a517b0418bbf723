// Cost of a level frame spent on the holder bar: items flying into the seven slots, hopping
// to make room and closing gaps, triples merging, with their tweens and the slots' dips and
// warning. A new item is selected every tenth frame in a cycle that empties the bar again
// (A B A A B B), so flights, hops and merges are always in progress. Physics runs with the
// items kinematic; the pile itself is measured in physics_bench.

#include <benchmark/benchmark.h>

#include <memory>

#include "busy_holder_bar.h"
#include "gameplay/board/register_board_types.h"
#include "platform/di/container.h"
#include "platform/engine/clock.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/runtime.h"
#include "platform/physics/physics_system.h"

namespace {

using namespace pev;

struct BarFrame {
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::FrameLoop loop{clock};
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    physics::PhysicsSystem physics;
    std::shared_ptr<di::Container> container = di::Container::Create();
    bench::BusyHolderBar busy;

    BarFrame() {
        static const bool registered = (RegisterBoardTypes(), true);
        (void)registered;
        engine::FrameLoop::SetCurrent(&loop);
        runtime->AttachTo(loop);
        physics.AttachTo(loop, *runtime);
        bench::BusyHolderBar::DeclareSignals(*container);
        container->Build();
        busy.Install(*container);
        Frame();
    }
    ~BarFrame() {
        busy.Dispose();
        runtime.reset();
        engine::FrameLoop::SetCurrent(nullptr);
    }

    void Frame() {
        clock->Advance(1.0 / 60.0);
        loop.RunFrame();
    }

    void Step() {
        busy.BeforeFrame();
        Frame();
    }
};

void BM_HolderBarFrameWithFlightsHopsAndMerges(benchmark::State& state) {
    BarFrame f;
    for (int i = 0; i < 120; ++i) f.Step();  // warm: every kind of motion has run once
    for (auto _ : state) f.Step();
    state.counters["selections"] = f.busy.taps;
}
BENCHMARK(BM_HolderBarFrameWithFlightsHopsAndMerges);

// Six items resting in the bar with the last-slot warning looping: the steady frame.
void BM_HolderBarRestingWithWarning(benchmark::State& state) {
    BarFrame f;
    for (char kind : {'A', 'B', 'C', 'D', 'E', 'F'}) f.busy.Select(kind);
    for (int i = 0; i < 90; ++i) f.Frame();
    for (auto _ : state) f.Frame();
}
BENCHMARK(BM_HolderBarRestingWithWarning);

}  // namespace
