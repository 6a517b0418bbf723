#include "startup/initialisation/initialize_system_async.h"

#include <exception>

#include "foundation/async/sync_context_util.h"
#include "foundation/async/task_extensions.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/tasks/task_failures.h"
#include "platform/tasks/task_utilities.h"
#include "startup/initialisation/frame_bound.h"

namespace pev {
namespace {

constexpr TimeSpan kDefaultTimeout = TimeSpan(3 * TimeSpan::TicksPerSecond);

// The service is reached through `self` only while `alive` holds; a service destroyed
// during its start is left alone.
tasks::Task<> WaitBounded(InitializeSystemAsync* self, std::weak_ptr<int> alive,
                          tasks::Task<> initializeTask, TimeSpan timeout,
                          tasks::CancellationToken ending,
                          void (*markInitialized)(InitializeSystemAsync*)) {
    std::exception_ptr failure;
    bool canceled = false;
    try {
        // Counted on the frame loop; the service's end stops it too.
        auto stop = tasks::CancellationTokenSource::CreateLinkedTokenSource(
            UnscaledTimeoutToken(timeout.TotalSeconds()), ending);
        auto bounded = TaskExtensions::WithCancellation(initializeTask, stop.Token());
        co_await bounded;
    } catch (const tasks::OperationCanceledException&) {
        canceled = true;
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (alive.expired()) co_return;
    if (!failure) {
        markInitialized(self);
        co_return;
    }
    if (!canceled) {
        engine::Debug::LogError(
            Format(InitializeSystemAsync::kInitializationError, tasks::ExceptionToString(failure)));
        co_return;
    }
    engine::Debug::LogError(
        Format(InitializeSystemAsync::kOperationCanceled, tasks::ExceptionToString(failure)));
    if (initializeTask.IsCompleted()) co_return;
    // The late end is handled on the main thread, where the flag is only ever written.
    auto late = initializeTask.ContinueWith(
        [self, alive, markInitialized](tasks::Task<> ended) {
            if (alive.expired()) return;
            if (ended.IsCompletedSuccessfully()) markInitialized(self);
            engine::Debug::Log(Format(InitializeSystemAsync::kOperationStatusAfterCancel,
                                      tasks::ToString(ended.Status())));
        },
        SyncContextUtil::EngineTaskScheduler());
    TaskExtensions::FireAndForget(late);
}

}  // namespace

InitializeSystemAsync::InitializeSystemAsync()
    : timeout_(kDefaultTimeout), alive_(std::make_shared<int>(0)) {}

InitializeSystemAsync::~InitializeSystemAsync() {
    alive_.reset();
    ending_.Cancel();
}

tasks::Task<> InitializeSystemAsync::InitializeAsync() {
    if (IsInitialized()) return tasks::CompletedTask();
    if (_initializeTask.valid()) return _initializeTask;
    // A start that throws before handing back its task stores nothing: the next call tries again.
    auto task = InitializeInternalAsync();
    _initializeTask = task;
    return task;
}

tasks::Task<> InitializeSystemAsync::InitializeInternalWithCancellationAsync(
    tasks::Task<> initializeTask) {
    return WaitBounded(this, alive_, std::move(initializeTask), Timeout(), ending_.Token(),
                       [](InitializeSystemAsync* self) { self->SetIsInitialized(true); });
}

}  // namespace pev
