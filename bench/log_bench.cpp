// Main-thread cost of one error entry while the session log is open, as the game logs one:
// the engine log captures the stack and the session log formats and queues the entry; the
// frame that follows runs the drain, whose file write and symbol look-up happen on a worker.
// The warning beside it is the floor: an entry without a trace.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/logging/session_logger.h"
#include "platform/engine/application.h"
#include "platform/engine/clock.h"
#include "platform/engine/debug.h"
#include "platform/engine/frame_loop.h"

namespace {

using namespace pev;

struct OpenSessionLog {
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::FrameLoop loop{clock};
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pev_log_bench_" + std::to_string(::getpid()));
    std::unique_ptr<SessionLogger> logger;

    OpenSessionLog() {
        engine::FrameLoop::SetCurrent(&loop);
        std::filesystem::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        engine::Debug::SetConsoleEnabled(false);
        logger = std::make_unique<SessionLogger>("1.log");
    }
    ~OpenSessionLog() {
        logger.reset();
        engine::Debug::SetConsoleEnabled(true);
        engine::FrameLoop::SetCurrent(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void Frame() {
        clock->Advance(1.0 / 60.0);
        loop.RunFrame();
    }
};

// A caller a few frames deep, as a service's failure usually is.
[[gnu::noinline]] void FailDeepInside(int depth, bool error) {
    if (depth > 0) return FailDeepInside(depth - 1, error);
    if (error)
        engine::Debug::LogError("InternetConnectionListener | The probe failed: timed out");
    else
        engine::Debug::LogWarning("InternetConnectionListener | The probe failed: timed out");
}

// One entry and the frame that drains it, both on the main thread.
void LogAndDrain(benchmark::State& state, bool error) {
    OpenSessionLog log;
    for (auto _ : state) {
        FailDeepInside(8, error);
        log.Frame();
    }
}

void BM_ErrorEntryOnTheMainThread(benchmark::State& state) {
    LogAndDrain(state, true);
}
BENCHMARK(BM_ErrorEntryOnTheMainThread);

void BM_WarningEntryOnTheMainThread(benchmark::State& state) {
    LogAndDrain(state, false);
}
BENCHMARK(BM_WarningEntryOnTheMainThread);

}  // namespace
