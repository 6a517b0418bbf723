#include "foundation/async/task_extensions.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "foundation/async/sync_context_util.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/tasks/task_failures.h"

namespace pev {
namespace {

void LogIfUnsuccessful(const tasks::Task<>& task) {
    const auto status = task.Status();
    if (status == tasks::TaskStatus::RanToCompletion) return;
    std::string failure;
    if (status == tasks::TaskStatus::Faulted) {
        // Reading the failure marks it observed, so it is not reported a second time.
        if (auto error = task.Exception()) failure = error->ToString();
    }
    engine::Debug::LogError(
        Format(TaskExtensions::kFireAndForgetUnsuccessful, tasks::ToString(status), failure));
}

engine::Routine WaitForTask(tasks::Task<> task) {
    while (!task.IsCompleted()) co_yield nullptr;
}

}  // namespace

void TaskExtensions::FireAndForget(const tasks::Task<>& task) {
    if (!task.valid()) {
        engine::Debug::LogError("TaskExtensions | FireAndForget was given no task");
        return;
    }
    if (task.IsCompleted()) {
        // A task that failed before the call is reported like one that fails later;
        // otherwise its failure would vanish here.
        if (!task.IsCompletedSuccessfully()) {
            SyncContextUtil::RunOnEngineScheduler([task] { LogIfUnsuccessful(task); });
        }
        return;
    }
    // The continuation's own task carries nothing: it only logs.
    auto logged = task.ContinueWith([](tasks::Task<> ended) { LogIfUnsuccessful(ended); },
                                    SyncContextUtil::EngineTaskScheduler());
    (void)logged;
}

engine::Coroutine TaskExtensions::ToCoroutine(const tasks::Task<>& task,
                                              engine::Behaviour& behaviour) {
    if (!task.valid()) {
        engine::Debug::LogError("TaskExtensions | ToCoroutine was given no task", &behaviour);
        return engine::Coroutine();
    }
    try {
        return behaviour.StartCoroutine(WaitForTask(task));
    } catch (const std::runtime_error& e) {
        engine::Debug::LogError(e.what(), &behaviour);
        return engine::Coroutine();
    }
}

}  // namespace pev
