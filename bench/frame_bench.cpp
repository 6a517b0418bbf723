// Cost of the frame loop itself: an idle frame, and a frame that resumes 10,000 waiting
// frame tasks (coroutines yielding to the update phase, and pollers counting frames).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/frame_loop.h"
#include "platform/tasks/frame_tasks.h"

namespace {

using pev::engine::FrameLoop;
using pev::engine::ManualClock;
using pev::tasks::FramePhase;
using pev::tasks::FrameTask;
using pev::tasks::FrameTasks;

constexpr int kWaiting = 10000;

struct Loop {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    FrameLoop loop{clock};
    Loop() { FrameLoop::SetCurrent(&loop); }
    ~Loop() { FrameLoop::SetCurrent(nullptr); }
    void Frame() {
        clock->Advance(1.0 / 60.0);
        loop.RunFrame();
    }
};

FrameTask<> YieldEveryFrame(const bool* stop) {
    while (!*stop) co_await FrameTasks::Yield(FramePhase::Update);
}

void BM_EmptyFrame(benchmark::State& state) {
    Loop l;
    for (auto _ : state) l.Frame();
}
BENCHMARK(BM_EmptyFrame);

// Each frame resumes every one of the waiting coroutines once.
void BM_Resume10000YieldingFrameTasks(benchmark::State& state) {
    Loop l;
    bool stop = false;
    std::vector<FrameTask<>> tasks;
    tasks.reserve(kWaiting);
    for (int i = 0; i < kWaiting; ++i) tasks.push_back(YieldEveryFrame(&stop));
    for (auto _ : state) l.Frame();
    stop = true;
    l.Frame();
    state.SetItemsProcessed(state.iterations() * kWaiting);
}
BENCHMARK(BM_Resume10000YieldingFrameTasks);

// 10,000 next-frame waits created, then all resumed by one frame (the frame is timed).
void BM_Complete10000NextFrameTasks(benchmark::State& state) {
    Loop l;
    std::vector<FrameTask<>> tasks;
    tasks.reserve(kWaiting);
    for (auto _ : state) {
        state.PauseTiming();
        tasks.clear();
        for (int i = 0; i < kWaiting; ++i) tasks.push_back(FrameTasks::NextFrame());
        state.ResumeTiming();
        l.Frame();
    }
    state.SetItemsProcessed(state.iterations() * kWaiting);
}
BENCHMARK(BM_Complete10000NextFrameTasks);

}  // namespace
