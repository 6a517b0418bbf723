#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "foundation/async/step_groups.h"
#include "platform/tasks/cancellation_token.h"
#include "platform/tasks/task.h"

namespace pev {

// The standard-task twin of FrameTaskSequence: same groups, same group lines. Each step is
// bounded by the token; a group's first failure (else a cancellation) is logged as the
// group's once all its steps have ended. Steps log nothing of their own.
class TaskSequence : public detail::StepGroups<std::function<tasks::Task<>()>> {
  public:
    tasks::Task<> RunAsync(tasks::CancellationToken cancellationToken = {});
    // Starts a run and forgets it through TaskExtensions::FireAndForget.
    void Run();
    void Run(tasks::CancellationToken cancellationToken);
};

}  // namespace pev
