/*
 * Starts an engine component's asynchronous initialisation once and hands the stored task to later
 * callers. InitializeAsync applies no time limit itself; Timeout() only offers the value to
 * subclasses.
 */
#include "startup/initialisation/initialize_mono_system_async.h"

#include "platform/tasks/task_utilities.h"

namespace pev {

InitializeMonoSystemAsync::InitializeMonoSystemAsync()
    : timeout_(TimeSpan(3 * TimeSpan::TicksPerSecond)) {}

tasks::Task<> InitializeMonoSystemAsync::InitializeAsync() {
    // The flag is checked before the stored task, so a component marked initialised answers with a
    // completed task even if its start failed.
    if (IsInitialized()) return tasks::CompletedTask();
    if (_initializeTask.valid()) return _initializeTask;
    auto task = InitializeInternalAsync();
    // Stored only after the start has returned: if InitializeInternalAsync throws directly, no
    // task is kept and the next call starts again.
    _initializeTask = task;
    return task;
}

}  // namespace pev
