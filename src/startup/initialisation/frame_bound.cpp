#include "startup/initialisation/frame_bound.h"

#include <exception>

#include "platform/engine/debug.h"
#include "platform/tasks/frame_task.h"
#include "platform/tasks/frame_tasks.h"

namespace pev {
namespace {

// Cancels its source however the countdown ends: run out, or freed unrun with the loop.
struct CancelOnExit {
    tasks::CancellationTokenSource source;
    ~CancelOnExit() {
        try {
            source.Cancel();
        } catch (...) {
            engine::Debug::LogException(std::current_exception());
        }
    }
};

tasks::FrameTask<> CountDown(tasks::CancellationTokenSource source, double seconds) {
    CancelOnExit cancel{std::move(source)};
    co_await tasks::FrameTasks::DelaySeconds(seconds, tasks::DelayType::UnscaledDeltaTime);
}

}  // namespace

tasks::CancellationToken UnscaledTimeoutToken(double seconds) {
    tasks::CancellationTokenSource source;
    auto token = source.Token();
    CountDown(std::move(source), seconds).Forget();
    return token;
}

}  // namespace pev
