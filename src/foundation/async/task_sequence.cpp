/*
 * Runs the groups of a TaskSequence one after another over standard tasks. RunGroups calls a
 * group's factories, bounds each task by the token and awaits them together; a failure is logged
 * under the group's number and the next group still runs. Both Run overloads start RunAsync and
 * hand its task to FireAndForget.
 */
#include "foundation/async/task_sequence.h"

#include <exception>

#include "foundation/async/frame_task_sequence.h"
#include "foundation/async/task_extensions.h"
#include "platform/tasks/task_utilities.h"

namespace pev {
namespace {

using Groups = std::vector<std::vector<TaskSequence::TaskFactory>>;

// A token cancelled midway skips no group: later factories are still called, and those of their
// tasks that are unfinished come back cancelled at once.
tasks::Task<> RunGroups(Groups groups, tasks::CancellationToken token) {
    int group = 0;
    for (auto& factories : groups) {
        std::exception_ptr failure;
        try {
            std::vector<tasks::Task<>> steps;
            steps.reserve(factories.size());
            // A throwing factory ends the walk: the ones after it are not called.
            for (auto& factory : factories)
                steps.push_back(TaskExtensions::WithCancellation(factory(), token));
            factories.clear();  // spent; see FrameTaskSequence
            auto all = tasks::WhenAll(std::move(steps));
            co_await all;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) detail::LogTaskGroupFailure(group, failure, token);
        ++group;
    }
}

}  // namespace

tasks::Task<> TaskSequence::RunAsync(tasks::CancellationToken cancellationToken) {
    if (Count() == 0) return tasks::CompletedTask();
    return RunGroups(SplitGroups(), std::move(cancellationToken));
}

void TaskSequence::Run() {
    TaskExtensions::FireAndForget(RunAsync());
}

void TaskSequence::Run(tasks::CancellationToken cancellationToken) {
    TaskExtensions::FireAndForget(RunAsync(std::move(cancellationToken)));
}

}  // namespace pev
