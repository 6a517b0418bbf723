#include "foundation/async/frame_task_sequence.h"

#include <exception>
#include <ranges>

#include "foundation/async/frame_task_helpers.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/tasks/frame_tasks.h"
#include "platform/tasks/task_failures.h"

namespace pev {
namespace {

using Groups = std::vector<std::vector<FrameTaskSequence::TaskFactory>>;

tasks::FrameTask<> StartStep(const FrameTaskSequence::TaskFactory& factory) {
    return factory();
}

// Takes the groups by value: the run owns its split and does not need the sequence.
tasks::FrameTask<> RunGroups(Groups groups, tasks::CancellationToken token) {
    int group = 0;
    for (auto& factories : groups) {
        std::exception_ptr failure;
        try {
            // Each factory is called as the settled wait walks the group, so a throwing one
            // stops the walk and the factories after it are never called.
            auto steps = factories | std::views::transform(StartStep);
            auto settled = FrameTaskHelpers::WhenAllSettled(steps, token);
            // Spent: a factory holding its own step's source would otherwise keep a step
            // that never ends, and this run with it, alive for good.
            factories.clear();
            co_await std::move(settled);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) detail::LogTaskGroupFailure(group, failure, token);
        ++group;
    }
}

}  // namespace

namespace detail {

void LogTaskGroupFailure(int group, const std::exception_ptr& failure,
                         const tasks::CancellationToken& token) {
    const char* text = IsTimeOut(failure, token) ? FrameTaskSequence::kGroupTimedOut
                                                 : FrameTaskSequence::kGroupCaughtException;
    engine::Debug::LogError(Format(text, group, tasks::ExceptionToString(failure)));
}

}  // namespace detail

tasks::FrameTask<> FrameTaskSequence::RunAsync(tasks::CancellationToken cancellationToken) {
    if (Count() == 0) return tasks::FrameTasks::CompletedTask();
    return RunGroups(SplitGroups(), std::move(cancellationToken));
}

void FrameTaskSequence::Run() {
    RunAsync().Forget();
}

void FrameTaskSequence::Run(tasks::CancellationToken cancellationToken) {
    RunAsync(std::move(cancellationToken)).Forget();
}

}  // namespace pev
