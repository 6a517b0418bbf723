// What an error-level log line costs the thread that logs it: the entry carries raw return
// addresses only, and the names are looked up where the session log is written. Goal: at
// most 50 µs per error entry on the main thread (release build).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/debug.h"
#include "platform/engine/stack_trace.h"

namespace {

using pev::engine::Debug;

// A few frames of the game's own, as a real error comes from inside a call chain.
[[gnu::noinline]] void LogFromDepth(int depth) {
    if (depth > 0) {
        LogFromDepth(depth - 1);
        benchmark::ClobberMemory();
        return;
    }
    Debug::LogError("ConnectivityCheck | The probe failed: no route to host");
}

// The whole error entry as the caller pays for it, with one listener that keeps it, as the
// session log's does.
void BM_ErrorEntry(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    std::size_t kept = 0;
    auto listener = Debug::LogMessageReceived().Subscribe(
        [&](const std::string& message, const std::string& trace, pev::engine::LogType) {
            kept += message.size() + trace.size();
        });
    for (auto _ : state) LogFromDepth(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(kept);
    Debug::SetConsoleEnabled(true);
}
BENCHMARK(BM_ErrorEntry)->Arg(4)->Arg(24)->Unit(benchmark::kMicrosecond);

// The capture alone.
void BM_CaptureStackTrace(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(pev::engine::CaptureStackTrace(0));
}
BENCHMARK(BM_CaptureStackTrace)->Unit(benchmark::kMicrosecond);

// The writer's share once the trace's addresses have been looked up before: a cached
// look-up per frame. The first look-up of the run loads the debug information of every
// module and is paid once, by the writer.
void BM_SymbolizeSeenTrace(benchmark::State& state) {
    const std::string trace = "entry\n" + pev::engine::CaptureStackTrace(0);
    benchmark::DoNotOptimize(pev::engine::SymbolizeStackTrace(trace));
    for (auto _ : state) benchmark::DoNotOptimize(pev::engine::SymbolizeStackTrace(trace));
}
BENCHMARK(BM_SymbolizeSeenTrace)->Unit(benchmark::kMicrosecond);

}  // namespace
